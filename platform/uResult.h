#pragma once

#include <utility>
#include <variant>

// The one way an operation below the window says it failed: it gives back a TResult, holding
// either its value or a failure. A failure is a typed reason (an enum and the data it needs),
// never a sentence: the words a user reads are chosen in dialogs/ and shell/.
//
//     TResult<QByteArray, TReadFailure> ReadIt();
//     auto read = ReadIt();
//     if (!read)
//         return Failed(read.Failure());
//     Use(read.Value());

// The value of an operation that gives back nothing but success.
struct TDone {
    bool operator==(const TDone&) const = default;
};

// A failure on its way into a TResult; made by Failed().
template <typename TFailure> struct TFailed {
    TFailure Reason;
};

template <typename TFailure> TFailed<TFailure> Failed(TFailure reason)
{
    return TFailed<TFailure>{std::move(reason)};
}

template <typename T, typename TFailure> class [[nodiscard]] TResult {
public:
    TResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    TResult(TFailed<TFailure> failed)
        : m_state(std::in_place_index<1>, std::move(failed.Reason))
    {
    }

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    const T& Value() const& { return std::get<0>(m_state); }
    T& Value() & { return std::get<0>(m_state); }
    T&& Value() && { return std::get<0>(std::move(m_state)); }
    // Only when not Ok().
    const TFailure& Failure() const { return std::get<1>(m_state); }

    bool operator==(const TResult&) const = default;

private:
    std::variant<T, TFailure> m_state;
};

// An operation that gives back nothing but whether it worked.
template <typename TFailure> using TOutcome = TResult<TDone, TFailure>;
