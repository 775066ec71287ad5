// What Debian's archives expect of glibc and of an operating system, where musl has no answer or would make a system
// call. The C headers are left out on purpose: only the names matter to a routine that ignores its arguments.

#include <cstdarg>
#include <cstddef>

#include "platform/runtime/stop.h"

using vantrel::runtime::Stop;

extern "C" {

int vsnprintf(char* text, size_t size, const char* format, va_list arguments);
[[noreturn]] void longjmp(void* environment, int value);

[[noreturn]] void abort() { Stop("abort"); }
[[noreturn]] void __assert_fail(const char* assertion, const char*, unsigned, const char*) { Stop(assertion); }
[[noreturn]] void __stack_chk_fail() { Stop("stack overrun in a library"); }

// The checked forms that _FORTIFY_SOURCE calls; `room` is the size of the destination.
void* __memcpy_chk(void* destination, const void* source, size_t size, size_t room) {
  if (size > room) Stop("buffer overrun in a library");
  return __builtin_memcpy(destination, source, size);
}

void* __memset_chk(void* destination, int value, size_t size, size_t room) {
  if (size > room) Stop("buffer overrun in a library");
  return __builtin_memset(destination, value, size);
}

int __vsnprintf_chk(char* text, size_t size, int, size_t room, const char* format, va_list arguments) {
  if (size > room) Stop("buffer overrun in a library");
  return vsnprintf(text, size, format, arguments);
}

int __snprintf_chk(char* text, size_t size, int flags, size_t room, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = __vsnprintf_chk(text, size, flags, room, format, arguments);
  va_end(arguments);
  return length;
}

int __sprintf_chk(char* text, int, size_t room, const char* format, ...) {
  // An unknown size is passed as the largest one, which vsnprintf refuses.
  constexpr size_t kLargestRoom = __INT_MAX__;
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(text, room < kLargestRoom ? room : kLargestRoom, format, arguments);
  va_end(arguments);
  if (length > 0 && static_cast<size_t>(length) >= room) Stop("buffer overrun in a library");
  return length;
}

[[noreturn]] void __longjmp_chk(void* environment, int value) { longjmp(environment, value); }

// There are no files, no environment and no calendar, and there is one thread.
long ReturnZero() { return 0; }
long ReturnMinusOne() { return -1; }
#define ANSWERS_ZERO(name) long Stub_##name() __asm__(#name) __attribute__((alias("ReturnZero")))
#define FAILS(name) long Stub_##name() __asm__(#name) __attribute__((alias("ReturnMinusOne")))

void* stderr = nullptr;

ANSWERS_ZERO(__fprintf_chk);
ANSWERS_ZERO(__lockfile);
ANSWERS_ZERO(__printf_chk);
ANSWERS_ZERO(__unlockfile);
ANSWERS_ZERO(fgets);
ANSWERS_ZERO(fopen);
ANSWERS_ZERO(fread);
ANSWERS_ZERO(getenv);
ANSWERS_ZERO(gmtime);
ANSWERS_ZERO(gmtime_r);
ANSWERS_ZERO(pthread_mutex_destroy);
ANSWERS_ZERO(pthread_mutex_init);
ANSWERS_ZERO(pthread_mutex_lock);
ANSWERS_ZERO(pthread_mutex_unlock);
// FreeType's way into WOFF2 fonts, which we do not ship. Zero is Brotli's code for an error.
ANSWERS_ZERO(BrotliDecoderDecompress);

FAILS(close);
FAILS(fclose);
FAILS(fcntl);
FAILS(ferror);
FAILS(fflush);
FAILS(fputc);
FAILS(fseek);
FAILS(fstat);
FAILS(ftell);
FAILS(mmap);
FAILS(munmap);
FAILS(open);
FAILS(putchar);
FAILS(puts);
FAILS(read);
FAILS(remove);

}  // extern "C"
