#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// The runtime's errors. Game code raises them where an absent reference, a bad index, a
// wrong cast or a missing implementation is hit; the engine catches and logs whatever
// escapes a call it made into a component, and the game goes on.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The error's kind as it appears in the log ("NullReferenceError", ...).
    virtual const char* Kind() const noexcept = 0;
};

class NullReferenceError : public EngineError {
public:
    explicit NullReferenceError(
        const std::string& what = "Object reference not set to an instance of an object")
        : EngineError(what) {}
    const char* Kind() const noexcept override { return "NullReferenceError"; }
};

class IndexOutOfRangeError : public EngineError {
public:
    explicit IndexOutOfRangeError(const std::string& what = "Index was outside the bounds of the array")
        : EngineError(what) {}
    const char* Kind() const noexcept override { return "IndexOutOfRangeError"; }
};

class InvalidCastError : public EngineError {
public:
    explicit InvalidCastError(const std::string& what = "Specified cast is not valid") : EngineError(what) {}
    const char* Kind() const noexcept override { return "InvalidCastError"; }
};

class NotImplementedError : public EngineError {
public:
    explicit NotImplementedError(const std::string& what = "The method or operation is not implemented")
        : EngineError(what) {}
    const char* Kind() const noexcept override { return "NotImplementedError"; }
};

}  // namespace eng
