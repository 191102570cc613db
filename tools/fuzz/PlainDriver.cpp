// The plain driver of the fuzz harnesses, so that they build and run
// without libFuzzer, with any compiler: `FuzzAll <harness> <input>...` runs
// that harness once over each file named (a folder: each regular file in
// it, in name order). A harness that finds a fault aborts; the driver says
// which input it was on first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Every harness's entry (made by tools/fuzz/CMakeLists.txt).
struct SFuzzHarness {
  const char* name;
  int (*run)(const uint8_t*, size_t);
};
extern const SFuzzHarness kFuzzHarnesses[];
extern const size_t kFuzzHarnessCount;

namespace {

std::vector<std::filesystem::path> Inputs(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    std::error_code ec;
    if (!std::filesystem::is_directory(arg, ec)) {
      inputs.push_back(arg);
      continue;
    }
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  const SFuzzHarness* harness = nullptr;
  for (size_t i = 0; argc > 1 && i < kFuzzHarnessCount; ++i)
    if (std::strcmp(kFuzzHarnesses[i].name, argv[1]) == 0) harness = &kFuzzHarnesses[i];
  if (!harness) {
    std::fprintf(stderr, "usage: %s <harness> <input file or folder>...; the harnesses:", argv[0]);
    for (size_t i = 0; i < kFuzzHarnessCount; ++i) std::fprintf(stderr, " %s", kFuzzHarnesses[i].name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  int ran = 0;
  for (const std::filesystem::path& input : Inputs(argc, argv)) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
      return 2;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "Running %s\n", input.c_str());
    std::fflush(stderr);
    harness->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++ran;
  }
  std::fprintf(stderr, "Fuzz%s: %d inputs run\n", harness->name, ran);
  return 0;
}
