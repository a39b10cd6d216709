/*
 * Reads result cells as the type the caller asks for, converting some other kinds and falling back
 * to 0 or empty text instead of failing.
 */
#include "store/SqlValue.h"

namespace slotsrv {

int64_t SqlRow::integer(size_t column) const {
    if (column >= cells_.size()) return 0;
    const SqlValue& v = cells_[column];
    if (v.kind == SqlValue::Kind::Integer) return v.integer;
    // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.kind == SqlValue::Kind::Real) return int64_t(v.real);
    return 0;
}

double SqlRow::real(size_t column) const {
    if (column >= cells_.size()) return 0;
    const SqlValue& v = cells_[column];
    if (v.kind == SqlValue::Kind::Real) return v.real;
    if (v.kind == SqlValue::Kind::Integer) return double(v.integer);
    return 0;
}

std::string SqlRow::text(size_t column) const {
    if (column >= cells_.size()) return std::string();
    const SqlValue& v = cells_[column];
    if (v.kind == SqlValue::Kind::Text) return v.text;
    // Integers are written in decimal; a real falls through to empty text.
    if (v.kind == SqlValue::Kind::Integer) return std::to_string(v.integer);
    return std::string();
}

}  // namespace slotsrv
