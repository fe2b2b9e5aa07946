// The fuzz target, with every check it makes, on each seed of the fuzz corpus
// and each example, so that the ordinary suite and the sanitizer suite run
// those checks too. Inputs that fuzzing found go into the seeds as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string name;
  fs::path path;
};
void PrintTo(const Input& i, std::ostream* os) { *os << i.path; }

std::vector<Input> inputs() {
  std::vector<Input> all;
  for (const auto& [prefix, dir] :
       {std::pair{"seed_", ALIASCLASSES_SEEDS}, std::pair{"example_", ALIASCLASSES_EXAMPLES}})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".c")
        all.push_back({prefix + entry.path().stem().string(), entry.path()});
  std::sort(all.begin(), all.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
  return all;
}

class FuzzReplay : public ::testing::TestWithParam<Input> {};

TEST_P(FuzzReplay, PassesEveryCheck) {
  std::ifstream in(GetParam().path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string s = bytes.str();
  EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzReplay, ::testing::ValuesIn(inputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
