# The host build: the same sources, run on the simulator.

option(VANTREL_SANITIZE "Build with ASan and UBSan" ON)

add_compile_options(-gline-tables-only -fno-omit-frame-pointer)
add_link_options(-fuse-ld=lld)
if(VANTREL_SANITIZE)
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
else()
  add_compile_options(-O2)
endif()

enable_testing()
