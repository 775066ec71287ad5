/* Lays an image out as the sections of a PE32+ file. Each starts on a page of its own, so that firmware which protects
   images can make the code read-only and the data non-executable. */
ENTRY(ImageEntry)

SECTIONS {
  /* The first page is the PE header's. */
  . = 0x1000;

  .text : {
    HIDDEN(image_base = . - 0x1000);
    *(.text .text.* .plt .plt.* .iplt)
  }

  .rodata : ALIGN(0x1000) { *(.rodata .rodata.*) }

  /* Everything that holds an address is here, as the entry point has to write to it. So is the zeroed data. */
  .data : ALIGN(0x1000) {
    HIDDEN(constructors_begin = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    HIDDEN(constructors_end = .);
    *(.data .data.* .got .got.plt .igot.plt)
    *(.dynbss .bss .bss.* COMMON)
  }

  .rela : ALIGN(0x1000) {
    HIDDEN(relocations_begin = .);
    *(.rela.*)
    HIDDEN(relocations_end = .);
  }

  /* A loader will not move an image that has no base relocations: give it one block of two padding entries. */
  .reloc : ALIGN(0x1000) { LONG(0x1000) LONG(12) SHORT(0) SHORT(0) }

  /* The linker needs these; they are not copied into the image. */
  .dynamic : ALIGN(0x1000) { *(.dynamic) }
  .dynsym : { *(.dynsym) }
  .dynstr : { *(.dynstr) }
  .gnu.hash : { *(.gnu.hash) }

  /DISCARD/ : { *(.eh_frame* .sframe .gcc_except_table* .note.* .comment .gnu.version* .debug* .fini_array*) }
}
