#include "export/html_escape.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

TEST(HtmlEscaped, MarkupAndQuotesBecomeReferences) {
  EXPECT_EQ(HtmlEscaped("<script>alert('x')</script>"), "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
  EXPECT_EQ(HtmlEscaped("Time \"ms\" & errors"), "Time &quot;ms&quot; &amp; errors");
  EXPECT_EQ(HtmlEscaped("&amp;"), "&amp;amp;");  // escaped again, not taken as escaped
  EXPECT_EQ(HtmlEscaped("Blutdruck \u00e4 \xff"), "Blutdruck \u00e4 \xff");  // other bytes unchanged
  EXPECT_EQ(HtmlEscaped(""), "");
}

}  // namespace
}  // namespace torva
