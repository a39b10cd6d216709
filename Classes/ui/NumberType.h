// NumberType: how a counting label writes its value.
#pragma once

#include <string>

enum NumberType {
    NumberTypePlain = 1,
    NumberTypeCoins = 2,
    NumberTypeCoins2 = 3,
    NumberTypeDollar = 4,
    NumberTypeScore = 7,
};

// The number part of a label's text. Only labels that know scores pass knowsScore: the glowing
// counter writes type 7 like any unknown type.
std::string formatNumberPart(int type, long long value, bool knowsScore);
