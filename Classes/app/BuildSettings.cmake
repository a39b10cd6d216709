# Build settings of the game, generated into ${PROJECT_BINARY_DIR}/generated/BuildSettings.h.
# Development defaults point at the reference server on loopback; release builds override them.
set(SLOTS_LOBBY_URL "http://127.0.0.1:8080/" CACHE STRING "Lobby server base URL (ends with /)")
set(SLOTS_SETTINGS_FROM_ENV ON CACHE BOOL
  "Let SLOTS_LOBBY_URL and SLOTS_RESOURCE_ROOT in the environment replace their settings (desktop, tests)")
set(SLOTS_RESOURCE_ROOT "${PROJECT_BINARY_DIR}" CACHE PATH
  "Folder holding the packaged files: res/ (assets, framework chunks) and scripts/main.lua")
set(SLOTS_API_SECRET "W7UNFaiMW65dtpPAooeO3TlfMEU1qlFz" CACHE STRING
  "API secret shared with the lobby server (32 letters and digits)")
set(SLOTS_PRIVACY_URL "http://127.0.0.1:8080/privacy.html" CACHE STRING "Privacy-policy URL")
# Development store key: the private half was never kept; release builds set the store's real key.
set(SLOTS_STORE_PUBLIC_KEY
  "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA9B5EfBN8OLX0TL4DnF1lFE6UG0+u8x124cffzBpVbFf25VekaebiHtsOKz8+Xb+oSyCjP3hdRhbOtWXwAbWJu9o1mRwdtJEZXptAq+3R/XOcK6hhXrnNYfF6VlGgNU/SFkI42ILEUHGrW4ueMxltL6LJwCbk7zzDAkWkS0yK3hK+jsPixtPG2FnCMDv9x5m1XkJ7WHRFvCfu5wO5RKDq1ni/b8OOTkaCgR/SYSpB48Rqg6UgcuBRUgMfDRSj1JkpMEBWPhWFPw9KQn/mJ0ant2jeNyOhC3u5iTsELOBWMwLrbxh3AtZIQDW4u60H4ipdsuEAeKXvD/1ym+P61n8/fwIDAQAB"
  CACHE STRING "Store public key (Base64 X.509 RSA key, 392 characters)")
set(SLOTS_TEXTURE_KEY "0x5e7a1c93;0x2b4d8f06;0x91c3e5a7;0x4f60d2b8" CACHE STRING
  "Texture decryption key: four 32-bit words")
set(SLOTS_COPYRIGHT "Copyright (c) Tolvari Games. All rights reserved." CACHE STRING "Copyright line")
set(SLOTS_CA_BUNDLE "/etc/ssl/certs/ca-certificates.crt" CACHE FILEPATH "CA bundle for TLS peer checks")

# A malformed secret or key would only show as rejected requests at run time: refuse it here.
if(NOT SLOTS_API_SECRET MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "SLOTS_API_SECRET must be 32 letters and digits")
endif()
string(LENGTH "${SLOTS_API_SECRET}" _slots_secret_length)
string(LENGTH "${SLOTS_STORE_PUBLIC_KEY}" _slots_key_length)
if(NOT _slots_secret_length EQUAL 32)
  message(FATAL_ERROR "SLOTS_API_SECRET must be 32 letters and digits")
endif()
if(NOT _slots_key_length EQUAL 392 OR NOT SLOTS_STORE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/]+=*$")
  message(FATAL_ERROR "SLOTS_STORE_PUBLIC_KEY must be 392 Base64 characters")
endif()
if(NOT SLOTS_LOBBY_URL MATCHES "/$")
  message(FATAL_ERROR "SLOTS_LOBBY_URL must end with /")
endif()
list(LENGTH SLOTS_TEXTURE_KEY _slots_key_words)
if(NOT _slots_key_words EQUAL 4)
  message(FATAL_ERROR "SLOTS_TEXTURE_KEY must be four words separated by ;")
endif()
foreach(_slots_text SLOTS_LOBBY_URL SLOTS_PRIVACY_URL SLOTS_COPYRIGHT SLOTS_CA_BUNDLE SLOTS_RESOURCE_ROOT)
  if("${${_slots_text}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${_slots_text} must not hold quotes or backslashes")
  endif()
endforeach()

list(GET SLOTS_TEXTURE_KEY 0 SLOTS_TEXTURE_KEY_0)
list(GET SLOTS_TEXTURE_KEY 1 SLOTS_TEXTURE_KEY_1)
list(GET SLOTS_TEXTURE_KEY 2 SLOTS_TEXTURE_KEY_2)
list(GET SLOTS_TEXTURE_KEY 3 SLOTS_TEXTURE_KEY_3)
if(SLOTS_SETTINGS_FROM_ENV)
  set(SLOTS_SETTINGS_FROM_ENV_VALUE true)
else()
  set(SLOTS_SETTINGS_FROM_ENV_VALUE false)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h
  @ONLY)
