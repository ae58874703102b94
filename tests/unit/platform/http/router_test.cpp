/*
 * Matches paths against patterns with named fields, then looks up request parameters by name
 * across path, query and form.
 */
#include "platform/http/router.hpp"

#include "support/common.hpp"

namespace velmora::http {
namespace {

TEST(Router, MatchesOnlyAWholePathWithNoEmptyField) {
  // Fields are stored as they arrive: %20 is not decoded.
  Request request{.path = "/measure/a%20b/42"};
  ASSERT_TRUE(matchPath("/measure/{slug}/{id}", request));
  EXPECT_EQ(request.param("slug") + ' ' + request.param("id"), "a%20b 42");
  for (const auto* path :
       {"/measure/a", "/measure/a/", "/measure//42", "/measure/a/b/c", "/measure/a/b/", "/Measure/a/b"}) {
    request.path = path;
    EXPECT_FALSE(matchPath("/measure/{slug}/{id}", request)) << path;
  }
}

TEST(Router, LetsTheQueryAndThenAFormReplaceAPathField) {
  Request request{.path = "", .body = "slug=form", .pathFields = {{"slug", "path"}}};
  // The last slug wins, and only the first = splits a pair. Broken escapes stay as they are. Empty
  // pieces are skipped, but a piece without = ends the reading, so slug=b after it is lost.
  for (const auto& [query, slug] : TextCases{{"other=1", "path"},
                                             {"slug=a&&sl%75g=b+c%21=%zz%4", "b c!=%zz%4"},
                                             {"slug=", ""},
                                             {"slug=a&fault&slug=b", "a"}}) {
    request.query = query;
    EXPECT_EQ(request.param("slug"), slug) << query;
  }
  request.headers = {{"content-type", "application/x-www-form-urlencoded; charset=utf-8"}};
  EXPECT_EQ(request.param("slug"), "form");
  EXPECT_EQ(request.param("absent"), "");
}

}  // namespace
}  // namespace velmora::http
