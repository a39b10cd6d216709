// One SQL value (null, integer, real or text), for statement arguments and result cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slotsrv {

struct SqlValue {
    enum class Kind { Null, Integer, Real, Text };

    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : kind(Kind::Integer), integer(v) {}
    SqlValue(long v) : kind(Kind::Integer), integer(v) {}
    SqlValue(long long v) : kind(Kind::Integer), integer(v) {}
    SqlValue(double v) : kind(Kind::Real), real(v) {}
    SqlValue(std::string v) : kind(Kind::Text), text(std::move(v)) {}
    SqlValue(const char* v) : kind(Kind::Text), text(v) {}

    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

// One result row; a missing column or a null cell reads as 0 or empty text.
class SqlRow {
  public:
    explicit SqlRow(std::vector<SqlValue> cells) : cells_(std::move(cells)) {}
    int64_t integer(size_t column) const;
    double real(size_t column) const;
    std::string text(size_t column) const;

  private:
    std::vector<SqlValue> cells_;
};

}  // namespace slotsrv
