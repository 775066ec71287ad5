// What the compiler and the headers of libstdc++ expect of a C++ runtime. Where a hosted program would throw, we stop.
// Defining these here also keeps the linker from taking the exception machinery out of libstdc++.a.

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

#include "platform/runtime/stop.h"

using vantrel::runtime::Stop;

namespace std {

const nothrow_t nothrow{};

void terminate() noexcept { Stop("terminate"); }
void __throw_bad_alloc() { vantrel::runtime::StopOutOfMemory(); }
void __throw_bad_array_new_length() { Stop("array too long"); }
void __throw_bad_function_call() { Stop("call of an empty function"); }
void __throw_invalid_argument(const char* what) { Stop(what); }
void __throw_length_error(const char* what) { Stop(what); }
void __throw_logic_error(const char* what) { Stop(what); }
void __throw_out_of_range(const char* what) { Stop(what); }
void __throw_out_of_range_fmt(const char* what, ...) { Stop(what); }
void __throw_overflow_error(const char* what) { Stop(what); }

// Only code from before this tag had a fixed address asks.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

}  // namespace std

extern "C" {

// Event notifications interrupt the main flow between instructions, so shared_ptr needs no bus locks.
char __libc_single_threaded = 1;

void __cxa_pure_virtual() { Stop("call of a pure virtual function"); }

// Destructors of statics never run: an image stays until the machine resets.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

// Anti-Grain Geometry was compiled with exceptions and RTTI, but nothing throws or asks for a type.
void _Unwind_Resume(void*) { Stop("exception"); }
void __gxx_personality_v0() { Stop("exception"); }
extern const void* const _ZTVN10__cxxabiv117__class_type_infoE[3] = {};
extern const void* const _ZTVN10__cxxabiv120__si_class_type_infoE[3] = {};

}  // extern "C"
