// Lets a test make the next thread creation of this process fail, as it does
// when the system is out of threads (root is not held to RLIMIT_NPROC), or
// let the new thread run alone for a while before its creator goes on, as a
// busy scheduler may.
#include <dlfcn.h>
#include <pthread.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>

std::atomic<bool> g_failNextThreadCreation{false};
std::atomic<int> g_delayAfterNextThreadCreationMs{0};

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
  if (g_failNextThreadCreation.exchange(false)) return EAGAIN;
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  int r = real(thread, attributes, start, argument);
  if (int delay = g_delayAfterNextThreadCreationMs.exchange(0)) usleep(delay * 1000);
  return r;
}
