// Non-fatal assertions of the network and request code: "Assert failed: <message>", then the place.
#pragma once

void logAssertFailure(const char* message, const char* file, const char* function, int line);

#define NETWORK_ASSERT_FAILED(message) logAssertFailure(message, __FILE__, __func__, __LINE__)
