// Lets a test make the next thread creation of this process fail, as it does
// when the system is out of threads (root is not held to RLIMIT_NPROC), or
// hold the new thread or its creator for a while after the creation, as a
// busy scheduler may.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

std::atomic<bool> g_failNextThreadCreation{false};
std::atomic<int> g_delayAfterNextThreadCreationMs{0};
std::atomic<int> g_delayNextThreadStartMs{0};

namespace {

struct LateStart {
  void* (*start)(void*);
  void* argument;
  int delayMs;
};

void* StartLate(void* data) {
  LateStart late = *static_cast<LateStart*>(data);
  delete static_cast<LateStart*>(data);
  usleep(late.delayMs * 1000);
  return late.start(late.argument);
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
  if (g_failNextThreadCreation.exchange(false)) return EAGAIN;
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  if (int delay = g_delayNextThreadStartMs.exchange(0)) {
    auto* late = new LateStart{start, argument, delay};
    int r = real(thread, attributes, StartLate, late);
    if (r != 0) delete late;
    return r;
  }
  int r = real(thread, attributes, start, argument);
  if (int delay = g_delayAfterNextThreadCreationMs.exchange(0)) usleep(delay * 1000);
  return r;
}
