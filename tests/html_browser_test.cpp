// The pages of the bundled examples rendered by headless Chromium: the screenshot must
// show a page (its size, many colours, ink on it), and the page's DOM one chart per
// analysed variable and every figure of the tables. The pages and their screenshots
// stay in the build folder's html_pages/ for a look.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/html_report.h"
#include "html_documents.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Chromium on the search path, or empty.
fs::path FindChromium() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / "chromium";
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

fs::path PagesFolder() {
  const fs::path folder = fs::path(TORVA_BINARY).parent_path() / "html_pages";
  fs::create_directories(folder);
  return folder;
}

// Runs Chromium headless on page with the given action (a screenshot or the DOM to
// standard output, sent to output), in a profile of its own that is removed after.
bool RunChromium(const fs::path& chromium, const std::string& action, const fs::path& page,
                 const fs::path& output) {
  char profile[] = "/tmp/torva-chromium-XXXXXX";
  if (mkdtemp(profile) == nullptr) return false;
  std::string command = "timeout 90 '" + chromium.string() +
                        "' --headless --disable-gpu --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --hide-scrollbars --user-data-dir=" +
                        profile + (geteuid() == 0 ? " --no-sandbox " : " ") + action + " 'file://" +
                        page.string() + "' > '" + output.string() + "' 2>/dev/null";
  const int status = std::system(command.c_str());
  fs::remove_all(profile);
  return status == 0;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Screenshot {
  unsigned width = 0;
  unsigned height = 0;
  std::size_t colours = 0;
  double inked = 0;  // the share of pixels that are not white
};

Screenshot Decode(const fs::path& png) {
  Screenshot shot;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, png.c_str()) == 0) return shot;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return shot;
  shot.width = image.width;
  shot.height = image.height;
  std::set<unsigned> colours;
  std::size_t inked = 0;
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
    const unsigned rgb = pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2];
    colours.insert(rgb);
    if (rgb != 0xffffff) ++inked;
  }
  shot.colours = colours.size();
  shot.inked = static_cast<double>(inked) / (static_cast<double>(pixels.size()) / 3);
  return shot;
}

std::size_t AnalysedVariables(const nlohmann::json& document) {
  std::size_t count = 0;
  for (const nlohmann::json& file : document["files"]) {
    for (const nlohmann::json& variable : file.value("variables", nlohmann::json::array())) {
      count += variable["outcome"] != "skipped";
    }
  }
  return count;
}

struct PageCase {
  const char* example;
  int width;  // of the window: a desktop and a phone
  int height;
};

class HtmlBrowser : public testing::TestWithParam<PageCase> {};

TEST_P(HtmlBrowser, RendersTheExamplesPage) {
  const fs::path chromium = FindChromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
  const PageCase& c = GetParam();
  // "FULL": the hand-written document with every figure, until the run fills them.
  DocumentObserver observer;
  const bool full = std::string(c.example) == "FULL";
  if (!full) ExamineExample(c.example, observer);
  const nlohmann::json document = full ? nlohmann::json::parse(kFullDocument) : observer.document;
  const std::string name = std::string(c.example) + "_" + std::to_string(c.width);
  const fs::path page = PagesFolder() / (name + ".html");
  {
    std::ofstream out(page, std::ios::binary);
    WriteHtmlReport(out, document, full ? FullSamples() : observer.samples.Samples());
  }

  const fs::path png = PagesFolder() / (name + ".png");
  fs::remove(png);
  const std::string size = std::to_string(c.width) + "," + std::to_string(c.height);
  ASSERT_TRUE(RunChromium(chromium, "--screenshot='" + png.string() + "' --window-size=" + size, page,
                          "/dev/null"));
  const Screenshot shot = Decode(png);
  EXPECT_EQ(shot.width, static_cast<unsigned>(c.width));
  EXPECT_EQ(shot.height, static_cast<unsigned>(c.height));
  EXPECT_GT(shot.colours, 50u);  // text, grid, bands and the groups' colours, antialiased
  EXPECT_GT(shot.inked, 0.02);

  const fs::path dom = PagesFolder() / (name + ".dom.html");
  ASSERT_TRUE(RunChromium(chromium, "--dump-dom", page, dom));
  const std::string tree = Read(dom);
  EXPECT_EQ(Occurrences(tree, "<figure class=\"chart\">"), AnalysedVariables(document));
  for (const std::string& text : TableFigureTexts(document)) {
    EXPECT_NE(tree.find(text), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, HtmlBrowser,
                         testing::Values(PageCase{"TWOGROUP", 1000, 2000}, PageCase{"SEVERAL", 1000, 2200},
                                         PageCase{"MISSING", 1000, 1400}, PageCase{"TWOGROUP", 390, 2600},
                                         PageCase{"FULL", 1000, 1900}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                           return std::string(info.param.example) + "_" + std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace torva
