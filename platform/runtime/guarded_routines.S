// For each of GUARDED_ROUTINES (cmake/firmware.cmake), the wrapper that the linker calls in its place. These routines
// use the red zone but not FS, so masking interrupts is all that they need, and <cmath> is safe to use anywhere.

.irp routine, GUARDED_ROUTINES
  .section .text.__wrap_\routine, "ax", @progbits
  .globl __wrap_\routine
  .type __wrap_\routine, @function
__wrap_\routine:
  pushfq  // Also restores the stack's 16-byte alignment for the call.
  cli
  call __real_\routine
  popfq
  ret
  .size __wrap_\routine, . - __wrap_\routine
.endr

.section .note.GNU-stack, "", @progbits
