// The pages of the bundled examples as the built program writes them, and the
// hand-written document with every figure, rendered by headless Chromium: each
// screenshot, at a desktop's and a phone's width, must show a page (its size, many
// colours, ink on it), and the page's DOM one chart per analysed variable and every
// figure of the tables as the results document holds it. The pages and their
// screenshots stay in the build folder's html_pages/ for a look.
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
#include "piped_runs.h"

namespace torva {
namespace {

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

struct WindowSize {
  int width;
  int height;
};

// Renders page at a desktop's and a phone's width to NAME_WIDTH.png beside it, and
// checks the screenshots and the DOM against the results document.
void ExpectRendersDocument(const fs::path& chromium, const fs::path& page, const nlohmann::json& document,
                           std::initializer_list<WindowSize> windows) {
  const std::string name = page.stem().string();
  for (const WindowSize& window : windows) {
    SCOPED_TRACE(window.width);
    const fs::path png = page.parent_path() / (name + "_" + std::to_string(window.width) + ".png");
    fs::remove(png);
    const std::string size = std::to_string(window.width) + "," + std::to_string(window.height);
    ASSERT_TRUE(RunChromium(chromium, "--screenshot='" + png.string() + "' --window-size=" + size, page,
                            "/dev/null"));
    const Screenshot shot = Decode(png);
    EXPECT_EQ(shot.width, static_cast<unsigned>(window.width));
    EXPECT_EQ(shot.height, static_cast<unsigned>(window.height));
    EXPECT_GT(shot.colours, 50u);  // text, grid, bands and the groups' colours, antialiased
    EXPECT_GT(shot.inked, 0.02);
  }
  const fs::path dom = page.parent_path() / (name + ".dom.html");
  ASSERT_TRUE(RunChromium(chromium, "--dump-dom", page, dom));
  const std::string tree = Read(dom);
  EXPECT_EQ(Occurrences(tree, "<figure class=\"chart\">"), AnalysedVariables(document));
  for (const std::string& text : TableFigureTexts(document)) {
    EXPECT_NE(tree.find(text), std::string::npos) << text;
  }
}

struct PageCase {
  const char* name;       // of the page and its screenshots
  const char* data;       // the bundled example copied to the run's folder
  const char* importing;  // the arguments of `torva import` that make FILE from it, or null
  const char* file;       // the FILE examined
  WindowSize desktop;
  WindowSize phone;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class HtmlBrowser : public testing::TestWithParam<PageCase> {};

// The program run in a folder of its own on the example, as a user runs it.
TEST_P(HtmlBrowser, RendersTheProgramsPageOfTheExample) {
  const fs::path chromium = FindChromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
  const PageCase& c = GetParam();
  const std::string example = Read(fs::path(TORVA_SOURCE_DIR "/examples") / c.data);
  const fs::path folder = FreshFolder(std::string("torva-page-") + c.name, {{c.data, example}});
  if (c.importing != nullptr) {
    const Separated imported = RunTorva(folder, c.importing);
    ASSERT_EQ(imported.status, 0) << imported.err;
  }
  const Separated run = RunTorva(folder, std::string("--html page.html --json doc.json -q ") + c.file);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const nlohmann::json document = nlohmann::json::parse(Contents(folder / "doc.json"));
  const fs::path page = PagesFolder() / (std::string(c.name) + ".html");
  fs::copy_file(folder / "page.html", page, fs::copy_options::overwrite_existing);
  fs::remove_all(folder);
  ExpectRendersDocument(chromium, page, document, {c.desktop, c.phone});
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HtmlBrowser,
    testing::Values(PageCase{"TWOGROUP", "TWOGROUP.TVS", nullptr, "TWOGROUP", {1000, 2000}, {390, 2600}},
                    PageCase{"SEVERAL", "SEVERAL.TVS", nullptr, "SEVERAL", {1000, 2200}, {390, 2600}},
                    PageCase{"MISSING", "MISSING.TVS", nullptr, "MISSING", {1000, 1400}, {390, 2600}},
                    PageCase{"IMPORTED", "TWOGROUP.csv",
                             "import TWOGROUP.csv --title 'Reaction time trial, placebo vs. drug' --companion --out TRIAL",
                             "TRIAL", {1000, 2000}, {390, 2600}}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// The hand-made run: every figure the layout has, Monte Carlo p-values, a
// skipped variable, notes and a file not found.
TEST(HtmlBrowserFull, RendersThePageWithEveryFigure) {
  const fs::path chromium = FindChromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (Debian package chromium)";
  const FullRun run;
  const fs::path page = PagesFolder() / "FULL.html";
  std::ofstream(page, std::ios::binary) << run.Page();
  ExpectRendersDocument(chromium, page, run.Document(), {{1000, 1900}, {390, 2600}});
}

}  // namespace
}  // namespace torva
