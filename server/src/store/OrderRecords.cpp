/*
 * Records store purchases and answers what a player has bought. The table's primary key, not a
 * lookup beforehand, decides whether an order is new.
 */
#include "store/OrderRecords.h"

namespace slotsrv {

Result<bool> recordOrder(Sql& sql, const std::string& store, const std::string& orderId, int64_t playerId,
                         const std::string& productId, int64_t at) {
    Status status = sql.exec(
        "INSERT OR IGNORE INTO orders (store, order_id, player_id, product_id, at) VALUES (?, ?, ?, ?, ?)",
        {store, orderId, playerId, productId, at});
    if (!status) return status.error();
    // An ignored duplicate changes 0 rows and a new order 1, so this must directly follow the
    // insert.
    return sql.changes() == 1;
}

Result<bool> hasBought(Sql& sql, int64_t playerId, const std::string& productId) {
    Result<std::vector<SqlRow>> rows =
        sql.all("SELECT 1 FROM orders WHERE player_id = ? AND product_id = ? LIMIT 1", {playerId, productId});
    if (!rows) return rows.error();
    return !rows.value().empty();
}

// Buying A at 10, B at 20 and A again at 30 gives A, B: a product counts at its earliest purchase,
// and rowid settles equal times.
Result<std::vector<std::string>> boughtProducts(Sql& sql, int64_t playerId) {
    Result<std::vector<SqlRow>> rows = sql.all(
        "SELECT product_id FROM orders WHERE player_id = ? GROUP BY product_id ORDER BY MIN(at), MIN(rowid)",
        {playerId});
    if (!rows) return rows.error();
    std::vector<std::string> out;
    for (const SqlRow& row : rows.value()) out.push_back(row.text(0));
    return out;
}

}  // namespace slotsrv
