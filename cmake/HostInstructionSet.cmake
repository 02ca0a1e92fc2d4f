# The program is built on the machine it runs on (the set-up script builds it
# there), so the compiler may use what that processor has: the bit counts the
# game's sets of men take, the rounding instructions its formulas' floors and
# nearest integers compile to, and three-operand arithmetic, where the
# baseline instruction set makes library calls and register copies of them.
#
# Up to x86-64-v3 only: past it the wide registers' work slows the core down
# for a while on some processors (the generator chooses those at run time),
# and valgrind, which counts a game's instructions here, cannot run it.
#
# Floating point stays exactly as on the baseline: fused multiply-adds, which
# v3 brings, would round a product and a sum once instead of twice and move
# every figure of a game, so no expression is contracted into one.
#
# FB_HOST_ISA=OFF builds for the baseline, for a program taken to another
# machine.

option(FB_HOST_ISA "Compile for the instruction set level of the building machine (x86-64 up to v3)" ON)

add_compile_options(-ffp-contract=off)

set(FB_HOST_ISA_LEVEL "")
if(FB_HOST_ISA AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$" AND NOT CMAKE_CROSSCOMPILING)
  foreach(fb_level x86-64-v3 x86-64-v2)
    set(fb_probe ${CMAKE_BINARY_DIR}/CMakeFiles/fb_isa_${fb_level}.cpp)
    file(WRITE ${fb_probe} "int main() { return __builtin_cpu_supports(\"${fb_level}\") ? 0 : 1; }\n")
    try_run(fb_level_runs fb_level_compiles ${CMAKE_BINARY_DIR}/CMakeFiles/fb_isa_${fb_level} ${fb_probe}
            COMPILE_DEFINITIONS -march=${fb_level})
    if(fb_level_compiles AND fb_level_runs EQUAL 0)
      set(FB_HOST_ISA_LEVEL ${fb_level})
      break()
    endif()
  endforeach()
endif()

if(FB_HOST_ISA_LEVEL)
  add_compile_options(-march=${FB_HOST_ISA_LEVEL})
  message(STATUS "Compiling for ${FB_HOST_ISA_LEVEL}, this machine's instruction set level")
else()
  message(STATUS "Compiling for the baseline instruction set")
endif()
