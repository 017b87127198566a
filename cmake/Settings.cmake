# One settings target every project target links: language level and warnings.
add_library(cq_settings INTERFACE)
target_compile_features(cq_settings INTERFACE cxx_std_20)
target_compile_options(cq_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow
  $<$<CONFIG:Release>:-O2>)
target_compile_definitions(cq_settings INTERFACE QT_NO_FOREACH QT_NO_KEYWORDS)
