# One settings target every project target links: language level and warnings.
add_library(cq_settings INTERFACE)
target_compile_features(cq_settings INTERFACE cxx_std_20)
target_compile_options(cq_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow
  $<$<CONFIG:Release>:-O2>)
target_compile_definitions(cq_settings INTERFACE QT_NO_FOREACH QT_NO_KEYWORDS)

# CQ_SANITIZE: every project target is built and linked with AddressSanitizer
# and UndefinedBehaviorSanitizer; undefined behaviour stops the program.
if(CQ_SANITIZE)
  target_compile_options(cq_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(cq_settings INTERFACE -fsanitize=address,undefined)
endif()
