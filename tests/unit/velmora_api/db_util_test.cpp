/*
 * Covers the conversions between C++ names and values and their database text: identifiers to
 * column names, array literals to lists, and rows of text cells to records. No database is needed,
 * since the cells are given as plain strings.
 */
#include "velmora_api/db_util.hpp"

#include "support/common.hpp"
#include "velmora_api/models.hpp"

namespace velmora {
namespace {

using Texts = std::vector<std::string>;

// A digit is not lower case, so abc1Def gets no underscore. The rule reaches beyond ASCII: é
// followed by Ö is split and Ö is lowered.
TEST(DbNames, SplitOnlyWhereLowerCaseMeetsUpperCase) {
  for (const auto& [name, dbName] : TextCases{{"ApiToken", "api_token"},
                                              {"APIToken", "apitoken"},
                                              {"abc1Def", "abc1def"},
                                              {"caféÖl", "café_öl"},
                                              {"", ""}})
    EXPECT_EQ(identNameToDb(name), dbName);
}

TEST(DbArray, ReadsQuotedAndBareElements) {
  // A backslash escapes only inside quotes: in {a\,b} the comma still separates, giving a and \b.
  // Blanks before a bare element are dropped but those after it stay, and an unclosed quote yields
  // no element.
  for (const auto& [text, elements] : std::initializer_list<std::pair<std::string, Texts>>{
           {"", {}},
           {"{}", {}},
           {"{a,NULL}", {"a", "NULL"}},
           {R"({"a b" , "c,d"})", {"a b", "c,d"}},
           {R"({"c\\d","\"\x"})", {R"(c\d)", R"("x)"}},
           {R"({"",x,""})", {"", "x", ""}},
           {R"({"abc})", {}},
           {R"({"ab"c,d})", {"abc", "d"}},
           {"{a,,b}", {"a", ",b"}},
           {R"({a\,b})", {"a", R"(\b)"}},
           {"{ a ,b}", {"a ", "b"}},
       })
    EXPECT_EQ(parseDbArray(text), elements) << text;
  EXPECT_EQ(failureOf<ValueError>([] { parseDbArray(R"({ab"c})"); }),
            "Invalid DB array value (cannot have '\"' in the middle of an unquoted string).");
}

TEST(RowToRecord, TakesOnlyAPrefixOfTrueForTrue) {
  const auto isAdmin = [](const char* cell) {
    return rowToRecord<User>(Texts{"1-2-3-4-5", "", "", "", "", cell}).isAdmin;
  };
  // Case is ignored. The empty cell counts as false although it is a prefix of any text, and a
  // trailing blank makes the cell longer than the word.
  for (const auto* cell : {"t", "T", "TRUE"}) EXPECT_TRUE(isAdmin(cell)) << cell;
  for (const auto* cell : {"", "f", "1", "yes", "true "}) EXPECT_FALSE(isAdmin(cell)) << cell;
}

TEST(RowToRecord, FailsAtTheFirstCellThatCannotBeRead) {
  const Texts good{"1-2-3-4-5", "1-2-3-4-5", "7", "2019-01-21 14:23:45-06", "{}"};
  // The row starts with empty cells, and each pass fills in one good cell after its check. The
  // failure thus moves one column to the right each time: two ids, the integer, the timestamp,
  // then the JSON.
  Texts row(good.size());
  int column = 0;
  for (const auto* message : {"UUID must consist", "UUID must consist", "invalid integer: ", "Failed to parse ''",
                              "input(1, 0) Error: { expected"}) {
    EXPECT_THAT(failureOf<ValueError>([&] { rowToRecord<Measurement>(row); }), StartsWith(message));
    row[column] = good[column];
    ++column;
  }
}

}  // namespace
}  // namespace velmora
