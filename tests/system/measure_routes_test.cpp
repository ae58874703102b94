/*
 * Exercises creating, listing, reading and deleting measures through the running server, as three
 * accounts that the fixture provides. A row of expectations gives the request line, the body, the
 * answer and, where it matters, the text expected in the log. The rows of a table build on one
 * another, so a deletion affects those after it. Failures inside the server answer 500, and their
 * cause is looked for in the log.
 */
#include "support/api.hpp"

namespace velmora {
namespace {

using MeasureRoutes = ApiTest;

TEST_F(MeasureRoutes, FillsAMeasureFromTheBody) {
  // Text fields that are absent become empty strings, and the analysis an empty list. The two
  // source fields are left out of the answer unless the body has them.
  const std::string rest = R"("description":"","domainUnits":"","rangeUnits":"","analysis":[])";
  // A missing name is the slug with a capital first letter, and a missing slug is made from the
  // name. Slugs are put in lower case, with hyphens for the space and for ü. Ids in the body are
  // ignored. Values of the wrong type count as empty, both for a whole field and inside the list.
  // An explicit null for domainSource still makes the field appear.
  for (const auto& [body, members] : TextCases{
           {R"({"slug":"über BP"})", R"("slug":"-ber-bp","name":"Über BP",)" + rest},
           {R"({"name":"Blood Pressure","analysis":"a","id":"1-2-3-4-5","userId":"1-2-3-4-5"})",
            R"("slug":"blood-pressure","name":"Blood Pressure",)" + rest},
           {R"({"slug":null,"description":1,"domainSource":null})",
            R"("slug":"","name":"",)" + rest + R"(,"domainSource":"")"},
           {R"({"rangeSource":"rs","domainSource":"ds","analysis":["a",1],"rangeUnits":"ru","domainUnits":"du",)"
            R"("description":"d","name":"n","slug":"S"})",
            R"("slug":"s","name":"n","description":"d","domainUnits":"du","rangeUnits":"ru","analysis":["a",""],)"
            R"("domainSource":"ds","rangeSource":"rs")"},
       }) {
    const Response created = call(ada.auth, "POST /measures", body);
    // The server chooses the id, so it is taken from the answer itself. The owner is ada, whatever
    // userId the body names.
    EXPECT_EQ(created.body,
              fmt::format(R"({{"id":"{}","userId":"{}",{}}})", created.member("id"), toString(ada.id), members));
  }
}

TEST_F(MeasureRoutes, OnlyTheOwnerSeesOrDeletesAMeasure) {
  const std::string measure = call(ada.auth, "POST /measures", R"({"slug":"weight"})").body;
  // A measure of someone else gets the same answer as one that does not exist, so the answer does
  // not reveal it. This holds for the administrator too.
  const std::string missing = "404 no measure named 'weight'";
  for (const Account& other : {bob, admin})
    expectAnswers(other.auth, {
                                  {"GET /measures", "", "200 []"},
                                  {"GET /measures/weight", "", missing},
                                  {"DELETE /measures/weight", "", missing},
                              });
  // A slug has to be unique for one user only. The last check of this test shows that ada's
  // deletion leaves bob's measure alone.
  EXPECT_EQ(call(bob.auth, "POST /measures", R"({"slug":"weight"})").status, 200);
  // The slug in a path is compared as it was sent, with its case and without decoding %20. A slug
  // in the query takes precedence over the one in the path, and the malformed part "y" is logged
  // twice but does not fail the request.
  expectAnswers(ada.auth,
                {
                    {"GET /measures", "", "200 [" + measure + "]"},
                    {"GET /measures/weight", "", "200 " + measure},
                    {"GET /measures/Weight%20", "", "404 no measure named 'Weight%20'"},
                    {"GET /measures/x?slug=weight&y", "", "200 " + measure,
                     "\nWARN Incorrect query. Got: slug=weight&y\nWARN Incorrect query. Got: slug=weight&y\nDEBUG"},
                    {"DELETE /measures/weight", "", "200"},
                    {"DELETE /measures/weight", "", missing},
                });
  EXPECT_EQ(call(bob.auth, "GET /measures/weight").status, 200);
}

TEST_F(MeasureRoutes, AnswersFailures) {
  // Makes the name "Weight" fail further down, as its slug would be "weight" again.
  addMeasure(ada, "weight");
  // Makes the database turn down the deletion, so that the measure is found but cannot be removed.
  refuse("DELETE", "measures");
  const std::string notCreated = "\nERROR unable to create new measure:\n\t";
  // Text that is not JSON and an object with neither field are the client's errors and get 400. A
  // JSON string, a duplicate slug and a zero byte, which PostgreSQL text cannot hold, come up
  // later and get 500.
  expectAnswers(ada.auth,
                {
                    {"POST /measures", "x", "400 input(1, 1) Error: { expected"},
                    {"POST /measures", "{}",
                     "400 body must contain either the 'slug' field (short name), or the 'name' field, or both"},
                    {"POST /measures", R"("slug")", "500", notCreated + "the JSON value is not an object\n"},
                    {"POST /measures", R"({"name":"Weight"})", "500", notCreated + "ERROR:  duplicate key"},
                    {"POST /measures", R"({"name":"a\u0000b"})", "500",
                     notCreated + "a statement value cannot contain a zero byte\n"},
                    {"DELETE /measures/weight", "", "500", "\nERROR unable to delete a measure:\n\t\n"},
                });
  // Comes last, because from here on every query for measures fails.
  sql("ALTER TABLE measures RENAME TO gone");
  expectAnswers(
      ada.auth,
      {
          {"GET /measures", "", "500", "\nERROR unable to retrieve measures for user:\n\tERROR:  relation"},
          {"GET /measures/weight", "", "500", "\nERROR unable to look up a measure by id:\n\tERROR:  relation"},
      });
}

}  // namespace
}  // namespace velmora
