// Lets a test make the next thread creation of this process fail, as it does
// when the system is out of threads (root is not held to RLIMIT_NPROC).
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

std::atomic<bool> g_failNextThreadCreation{false};

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
  if (g_failNextThreadCreation.exchange(false)) return EAGAIN;
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  return real(thread, attributes, start, argument);
}
