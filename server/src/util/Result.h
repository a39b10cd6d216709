// Errors as values: every operation that can fail returns a Result<T> (a value or an Error) or a
// Status (nothing or an Error). The error codes and their HTTP form live in api/Replies.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace slotsrv {

enum class ErrorCode {
    BadRequest,
    InvalidKey,
    InvalidToken,
    FacebookTokenInvalid,
    UnknownPlayer,
    BadBet,
    NotEnoughCredits,
    BonusNotReady,
    DailyBonusUnavailable,
    UnknownProduct,
    BadSignature,
    OrderAlreadyUsed,
    NotFound,
    Internal,
};

struct Error {
    ErrorCode code = ErrorCode::Internal;
    std::string message;
};

template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const Error& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, Error> state_;
};

class Status {
  public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}

    static Status success() { return Status(); }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

  private:
    Error error_;
    bool failed_ = false;
};

inline Error makeError(ErrorCode code, std::string message) {
    return Error{code, std::move(message)};
}

}  // namespace slotsrv
