// The state dump of the program's built-in form: the members the chart, its axes, its
// series and the form add, with the keys the tool publishes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/render/RenderTool.h"

using namespace rz;

namespace {

std::string Dump(const std::string& events = "") {
  std::istringstream in(events);
  std::ostringstream out, err;
  const std::vector<std::string> args =
      events.empty() ? std::vector<std::string>{"--dump", "-"} : std::vector<std::string>{"--events", "-", "--dump", "-"};
  EXPECT_EQ(RunRenderTool(args, in, out, err), 0) << err.str();
  return out.str();
}

// The keys of the object that starts at From, in order (members one level below it).
std::vector<std::string> KeysOf(const std::string& Json, std::size_t From) {
  std::vector<std::string> keys;
  const std::size_t lineStart = Json.rfind('\n', From) + 1;
  const std::size_t indent = Json.find_first_not_of(' ', lineStart) - lineStart;
  const std::string inner = "\n" + std::string(indent + 2, ' ') + "\"";
  const std::size_t end = Json.find("\n" + std::string(indent, ' ') + "}", From);
  for (std::size_t p = Json.find(inner, From); p < end; p = Json.find(inner, p + 1)) {
    const std::size_t q = p + inner.size();
    keys.push_back(Json.substr(q, Json.find('"', q) - q));
  }
  return keys;
}

// The text of the member Key of the first object at or after From: `"key": value`.
std::string Member(const std::string& Json, const std::string& Key, std::size_t From = 0) {
  const std::size_t p = Json.find("\"" + Key + "\": ", From);
  if (p == std::string::npos) return "";
  return Json.substr(p, Json.find('\n', p) - p);
}

}  // namespace

TEST(RenderDump, TheBuiltInFormDumpsItsChartAxesSeriesTitlesAndForm) {
  const std::string json = Dump();
  const std::size_t chart = json.find("\"chart\": {");
  ASSERT_NE(chart, std::string::npos) << json;
  EXPECT_EQ(KeysOf(json, chart),
            (std::vector<std::string>{"left", "top", "width", "height", "chartBounds", "chartRect", "paints",
                                      "bufferCopies", "cursor", "zoomed", "restoredAxisScales", "canvasClass",
                                      "defaultCanvas", "colorPaletteIndex"}));
  const char* const chartMembers[] = {
      "\"left\": 88,", "\"top\": 80,", "\"width\": 497,", "\"height\": 250,", "\"chartBounds\": [0, 0, 497, 250],",
      "\"paints\": 1,", "\"bufferCopies\": 0,", "\"cursor\": \"crDefault\",", "\"zoomed\": false,",
      "\"restoredAxisScales\": true,", "\"canvasClass\": \"TDodCanvas3D\",", "\"defaultCanvas\": \"TGDIPlusCanvas\",",
      "\"colorPaletteIndex\": 13"};
  for (const char* m : chartMembers) {
    const std::string key = std::string(m).substr(1, std::string(m).find('"', 1) - 1);
    EXPECT_EQ(Member(json, key, chart), m);
  }

  // Axes in the chart's list order; the bottom axis spans the point indices, the left
  // one the values of all eight series.
  const char* const ids[] = {"Bottom", "Top", "Left", "Right", "Depth", "DepthTop"};
  std::size_t at = json.find("\"axes\": [");
  ASSERT_NE(at, std::string::npos);
  std::vector<std::size_t> axes;
  for (const char* id : ids) {
    at = json.find(std::string("\"id\": \"") + id + "\"", at);
    ASSERT_NE(at, std::string::npos) << id;
    axes.push_back(at);
  }
  EXPECT_EQ(KeysOf(json, json.rfind('{', axes[0])),
            (std::vector<std::string>{"id", "visible", "automatic", "minimum", "maximum", "iMinimum", "iMaximum",
                                      "startPos", "endPos", "posAxis", "posLabels", "increment", "ticks",
                                      "labels"}));
  EXPECT_EQ(Member(json, "visible", axes[0]), "\"visible\": true,");
  EXPECT_EQ(Member(json, "iMinimum", axes[0]), "\"iMinimum\": 0,");
  EXPECT_EQ(Member(json, "iMaximum", axes[0]), "\"iMaximum\": 24,");
  EXPECT_EQ(Member(json, "visible", axes[1]), "\"visible\": false,");
  EXPECT_EQ(Member(json, "visible", axes[2]), "\"visible\": true,");
  EXPECT_EQ(Member(json, "iMinimum", axes[2]), "\"iMinimum\": 103.2410138464844,");
  EXPECT_EQ(Member(json, "iMaximum", axes[2]), "\"iMaximum\": 796.3874999999999,");
  EXPECT_EQ(Member(json, "visible", axes[3]), "\"visible\": false,");
  // The labels of the last picture, largest value first, with their tick pixels; the
  // axis lines stand on the chart rectangle's bottom and left edges. The left axis
  // starts at 150: 100 lies below the smallest value 103.24.
  EXPECT_EQ(Member(json, "posAxis", axes[0]), "\"posAxis\": 219,");
  EXPECT_EQ(Member(json, "ticks", axes[0]),
            "\"ticks\": [385, 356, 328, 300, 271, 242, 214, 186, 157, 128, 100, 72, 43],");
  EXPECT_EQ(Member(json, "labels", axes[0]),
            "\"labels\": [\"24\", \"22\", \"20\", \"18\", \"16\", \"14\", \"12\", \"10\", \"8\", \"6\", "
            "\"4\", \"2\", \"0\"]");
  EXPECT_EQ(Member(json, "posAxis", axes[2]), "\"posAxis\": 43,");
  EXPECT_EQ(Member(json, "ticks", axes[2]),
            "\"ticks\": [42, 55, 69, 83, 97, 110, 124, 138, 151, 165, 179, 192, 206],");
  EXPECT_EQ(Member(json, "labels", axes[2]),
            "\"labels\": [\"750\", \"700\", \"650\", \"600\", \"550\", \"500\", \"450\", \"400\", \"350\", "
            "\"300\", \"250\", \"200\", \"150\"]");
  // Hidden axes make no labels.
  EXPECT_EQ(Member(json, "labels", axes[1]), "\"labels\": []");

  // Series in list order with their palette colours.
  const char* const colors[] = {"#4466A3", "#F39C35", "#F14C14", "#4E97A8", "#2B406B", "#1D7B63", "#B3080E", "#F2C05D"};
  at = json.find("\"series\": [");
  ASSERT_NE(at, std::string::npos);
  for (int k = 0; k < 8; ++k) {
    at = json.find("\"name\": \"Series" + std::to_string(k + 1) + "\"", at);
    ASSERT_NE(at, std::string::npos) << k;
    if (k == 0) {
      EXPECT_EQ(KeysOf(json, json.rfind('{', at)),
                (std::vector<std::string>{"name", "active", "color", "lineWidth", "count", "firstVisible",
                                          "lastVisible", "hoverIndex", "minY", "maxY"}));
    }
    EXPECT_EQ(Member(json, "color", at), std::string("\"color\": \"") + colors[k] + "\",");
    EXPECT_EQ(Member(json, "active", at), "\"active\": true,");
    EXPECT_EQ(Member(json, "lineWidth", at), "\"lineWidth\": 1,");
    EXPECT_EQ(Member(json, "count", at), "\"count\": 25,");
    EXPECT_EQ(Member(json, "firstVisible", at), "\"firstVisible\": 0,");
    EXPECT_EQ(Member(json, "lastVisible", at), "\"lastVisible\": 24,");
    EXPECT_EQ(Member(json, "hoverIndex", at), "\"hoverIndex\": -1,");
  }
  const std::size_t s1 = json.find("\"name\": \"Series1\"");
  EXPECT_EQ(Member(json, "minY", s1), "\"minY\": 212.4115854156632,");
  EXPECT_EQ(Member(json, "maxY", s1), "\"maxY\": 427.28699612325295");

  // The legend at the right: one tenth down the chart rectangle (11..239), eight rows of
  // 17 pixels; it leaves the plot 385 - 15 = 370 pixels wide, so the bottom axis labels
  // every second index.
  const std::size_t legend = json.find("\"legend\": {");
  ASSERT_NE(legend, std::string::npos);
  EXPECT_EQ(KeysOf(json, legend),
            (std::vector<std::string>{"visible", "box", "itemsTop", "itemHeight", "itemsTopMargin", "numRows",
                                      "firstValue", "lastValue", "hoverIndex", "rows"}));
  for (const char* m : {"\"visible\": true,", "\"box\": [399, 34, 478, 177],", "\"itemsTop\": 34,",
                        "\"itemHeight\": 17,", "\"itemsTopMargin\": 2,", "\"numRows\": 8,", "\"firstValue\": 0,",
                        "\"lastValue\": 7,", "\"hoverIndex\": -1,"}) {
    const std::string m2 = m;
    EXPECT_EQ(Member(json, m2.substr(1, m2.find('"', 1) - 1), legend), m2);
  }
  EXPECT_EQ(Member(json, "rows", legend),
            "\"rows\": [\"Series1\", \"Series2\", \"Series3\", \"Series4\", \"Series5\", \"Series6\", "
            "\"Series7\", \"Series8\"]");

  // The title "RUzedo" (Arial 8, 40 x 13) centred on the centre 200 of what the legend
  // left of the chart rectangle (15..385), at its top 11; the chart rectangle then
  // starts 5 pixels below it.
  EXPECT_NE(json.find("\"titles\": [\n    {\n      \"name\": \"Title\",\n      \"box\": [180, 11, 220, 24],\n"
                      "      \"lines\": [\"RUzedo\"]\n    }\n  ],"),
            std::string::npos)
      << json;
  EXPECT_EQ(Member(json, "chartRect", chart), "\"chartRect\": [43, 29, 385, 219],");
  EXPECT_NE(json.find("\"form1\": {\n    \"lastLegendIndex\": -1\n  }\n}"), std::string::npos);
  // The members come in the published order.
  EXPECT_LT(json.find("\"form\": {"), chart);
  EXPECT_LT(chart, json.find("\"axes\": ["));
  EXPECT_LT(json.find("\"axes\": ["), json.find("\"series\": ["));
  EXPECT_LT(json.find("\"series\": ["), json.find("\"legend\": {"));
  EXPECT_LT(json.find("\"legend\": {"), json.find("\"titles\": ["));
  EXPECT_LT(json.find("\"titles\": ["), json.find("\"form1\": {"));
}

TEST(RenderDump, PaintsCountPicturesAndBufferCopiesApart) {
  struct Case {
    const char* events;
    const char* paints;
    const char* copies;
  };
  const Case cases[] = {
      // Uncovering the window changes nothing: the buffer is shown again.
      {"expose\nexpose\n", "\"paints\": 1,", "\"bufferCopies\": 2,"},
      // The form's size is not the chart's: the chart keeps its picture.
      {"resize 500 400\n", "\"paints\": 1,", "\"bufferCopies\": 0,"},
  };
  for (const Case& c : cases) {
    const std::string json = Dump(c.events);
    const std::size_t chart = json.find("\"chart\": {");
    EXPECT_EQ(Member(json, "paints", chart), c.paints) << c.events;
    EXPECT_EQ(Member(json, "bufferCopies", chart), c.copies) << c.events;
  }
}
