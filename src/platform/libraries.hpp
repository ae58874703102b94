#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8

#include <libpq-fe.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <pcre2.h>

#include "platform/shared_library.hpp"

namespace velmora {

/// The libraries that are bound at run time, where a missing one can be reported in our own words; the system loader
/// would end the process with status 127. Libraries and functions are bound in the order in which they stand here.
/// A few functions are never called: binding them only checks that a file is the library that its name says.
struct Libraries {
  struct Pcre {
    SharedLibrary library{"libpcre2-8.so", {".0", ""}};
    decltype(&::pcre2_substring_free) substringFree = library.bind("pcre2_substring_free_8");
    decltype(&::pcre2_code_free) codeFree = library.bind("pcre2_code_free_8");
    decltype(&::pcre2_compile) compile = library.bind("pcre2_compile_8");
    decltype(&::pcre2_config) config = library.bind("pcre2_config_8");
    decltype(&::pcre2_jit_compile) jitCompile = library.bind("pcre2_jit_compile_8");
    decltype(&::pcre2_pattern_info) patternInfo = library.bind("pcre2_pattern_info_8");
    decltype(&::pcre2_match) match = library.bind("pcre2_match_8");
    decltype(&::pcre2_match_data_create) matchDataCreate = library.bind("pcre2_match_data_create_8");
    decltype(&::pcre2_match_data_free) matchDataFree = library.bind("pcre2_match_data_free_8");
    decltype(&::pcre2_get_ovector_pointer) getOvectorPointer = library.bind("pcre2_get_ovector_pointer_8");
  } pcre;

  struct Ssl {
    SharedLibrary library{"libssl.so", {".3", ""}};
    decltype(&::BIO_new_mem_buf) bioNewMemBuf = library.bind("BIO_new_mem_buf");
  } ssl;

  struct Crypto {
    SharedLibrary library{"libcrypto.so", {".3", ""}};
    decltype(&::BIO_free) bioFree = library.bind("BIO_free");
    decltype(&::HMAC) hmac = library.bind("HMAC");
    decltype(&::EVP_Digest) digest = library.bind("EVP_Digest");
    decltype(&::EVP_sha256) sha256 = library.bind("EVP_sha256");
    decltype(&::EVP_md5) md5 = library.bind("EVP_md5");
    decltype(&::CRYPTO_memcmp) memcmp = library.bind("CRYPTO_memcmp");
  } crypto;

  struct Pq {
    SharedLibrary library{"libpq.so", {".5", ""}};
    decltype(&::PQsetdbLogin) setdbLogin = library.bind("PQsetdbLogin");
    decltype(&::PQstatus) status = library.bind("PQstatus");
    decltype(&::PQerrorMessage) errorMessage = library.bind("PQerrorMessage");
    decltype(&::PQexec) exec = library.bind("PQexec");
    decltype(&::PQresultStatus) resultStatus = library.bind("PQresultStatus");
    decltype(&::PQnfields) nfields = library.bind("PQnfields");
    decltype(&::PQntuples) ntuples = library.bind("PQntuples");
    decltype(&::PQgetvalue) getvalue = library.bind("PQgetvalue");
    decltype(&::PQclear) clear = library.bind("PQclear");
    decltype(&::PQcmdTuples) cmdTuples = library.bind("PQcmdTuples");
    decltype(&::PQexecParams) execParams = library.bind("PQexecParams");
    decltype(&::PQfinish) finish = library.bind("PQfinish");
  } pq;
};

/// The first call binds them all.
inline const Libraries& libraries() {
  static const Libraries bound;
  return bound;
}

}  // namespace velmora
