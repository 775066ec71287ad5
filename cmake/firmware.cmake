# The firmware build: freestanding code for x86-64 UEFI.

add_compile_options(-O2 -fpie -mno-red-zone -fno-stack-protector -fno-asynchronous-unwind-tables -fvisibility=hidden
                    -ffunction-sections -fdata-sections)
