/*
 * Checks password hashing, salt generation and slugs. Hashes are compared with those of pgcrypto's
 * crypt for the same salt and with a fixed literal, then validatePwd is tried with right, wrong
 * and altered data.
 */
#include "velmora_api/service.hpp"

#include "support/common.hpp"
#include "support/database.hpp"

namespace velmora {
namespace {

const std::string salt = "$2a$04$abcdefghijklmnopqrstuu";

TEST(Passwords, HashAsPgcryptoDoes) {
  const TestDatabase database;
  // bcrypt uses at most 72 bytes of a password, so the lengths 71, 73 and 600 lie on both sides of
  // that limit.
  for (const std::string& password :
       {""s, "secret"s, "Größe"s, std::string(71, 'x'), std::string(72, 'x') + "y", std::string(600, 'x')}) {
    const auto [hash, freshSalt] = hashPwd(password, 5);
    EXPECT_EQ(hash, database.sql("SELECT crypt(?, ?)", {password, freshSalt})) << password;
  }
}

TEST(Passwords, HashByThePublishedAlgorithmWithBytesFF) {
  EXPECT_EQ(hashWithSalt("\xFF\xFF\xA3", "$2a$05$/OK.fbVrR/bpIqNJ5ianF.").hash,
            "$2a$05$/OK.fbVrR/bpIqNJ5ianF.CE5elHaaO4EbggVDjb8P19RukzXSM3e");
}

TEST(Passwords, NeedABcryptSaltWithAValidCost) {
  // The later entries each break one rule: the 2b prefix, cost 3, cost 32, 21 salt characters
  // instead of 22, and a colon, which is outside the salt alphabet. hashWithSalt throws for these,
  // while validatePwd answers false.
  for (const auto* bad :
       {"", "ab", "$1$abcdefgh", "$2b$04$abcdefghijklmnopqrstuu", "$2a$03$abcdefghijklmnopqrstuu",
        "$2a$32$abcdefghijklmnopqrstuu", "$2a$04$abcdefghijklmnopqrstu", "$2a$04$abcdefghijklmnopqrstu:"}) {
    EXPECT_THROW(hashWithSalt("secret", bad), Error) << bad;
    EXPECT_FALSE(validatePwd({{}, "", "", "", bad}, "secret")) << bad;
  }
  EXPECT_THROW(hashPwd("secret", 32), Error);
  EXPECT_THROW(hashPwd("secret", -56), Error);
}

TEST(Passwords, MatchOnlyTheWholeHash) {
  User user{{}, "", "", hashWithSalt("secret", salt).hash, salt};
  EXPECT_TRUE(validatePwd(user, "secret"));
  EXPECT_FALSE(validatePwd(user, "Secret"));
  // Flipping one bit keeps the length and changes only the last character, so a comparison that
  // stops early would miss it.
  user.hashedPwd.back() ^= 1;
  EXPECT_FALSE(validatePwd(user, "secret"));
  // This removes the altered character and leaves a true prefix of the right hash, which must not
  // match either.
  user.hashedPwd.pop_back();
  EXPECT_FALSE(validatePwd(user, "secret"));
}

TEST(TokenValues, AreFreshSaltsOfAtLeastCostFour) {
  // The argument is the bcrypt cost, not a length: 11 appears in the prefix, followed by 22 salt
  // characters. A cost of 0 is raised to 4.
  EXPECT_THAT(randomString(11), MatchesRegex(R"(\$2a\$11\$[./A-Za-z0-9]{22})"));
  EXPECT_THAT(randomString(0), StartsWith("$2a$04$"));
  EXPECT_NE(randomString(4), randomString(4));
}

// Each run becomes one hyphen, even at the ends. In UTF-8, ö and ß are four non-word bytes in a
// row, so Größe gives gr-e. Underscores and digits stay.
TEST(Slug, CollapsesNonWordRunsWithoutTrimming) {
  for (const auto& [name, slug] : TextCases{{"Mood / Energy", "mood-energy"},
                                            {"(BP) sys!", "-bp-sys-"},
                                            {"Größe", "gr-e"},
                                            {"my_weight_2", "my_weight_2"},
                                            {"a\0b"s, "a-b"},
                                            {"", ""}})
    EXPECT_EQ(nameToSlug(name), slug);
}

}  // namespace
}  // namespace velmora
