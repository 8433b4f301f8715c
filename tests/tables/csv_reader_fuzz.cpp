// libFuzzer entry point for the CSV reader (built with clang and -DQUORB_FUZZ=ON).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "csv_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quorb::testing::CheckCsvInvariants(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
