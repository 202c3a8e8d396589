// JsonTextBuffer: the growing output of a JSON writer.
//
// Writers append many tiny pieces (brackets, commas, short keys, numbers);
// here each is a bounds check and a copy into spare room, and numbers are
// formatted straight into the buffer. The bytes live in a plain block that
// grows by realloc: growing touches no byte it does not write (a string
// resized to its capacity would clear its new room first, and copy its
// bytes at every doubling where realloc can move the pages instead). The
// block starts with room for a string value's head, so that the finished
// text becomes a value without a copy.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "net/json/JsonPlainRun.h"
#include "platform/foundation/Value.h"

class JsonTextBuffer {
public:
    explicit JsonTextBuffer(std::size_t capacity = 4096) { reserveAtLeast(capacity); }
    JsonTextBuffer(const JsonTextBuffer&) = delete;
    JsonTextBuffer& operator=(const JsonTextBuffer&) = delete;
    JsonTextBuffer(JsonTextBuffer&& o) noexcept
        : block_(std::exchange(o.block_, nullptr)), bytes_(std::exchange(o.bytes_, nullptr)),
          end_(std::exchange(o.end_, nullptr)), limit_(std::exchange(o.limit_, nullptr)) {}
    JsonTextBuffer& operator=(JsonTextBuffer&& o) noexcept {
        if (this != &o) {
            std::free(block_);
            block_ = std::exchange(o.block_, nullptr);
            bytes_ = std::exchange(o.bytes_, nullptr);
            end_ = std::exchange(o.end_, nullptr);
            limit_ = std::exchange(o.limit_, nullptr);
        }
        return *this;
    }
    ~JsonTextBuffer() { std::free(block_); }

    std::size_t size() const { return static_cast<std::size_t>(end_ - bytes_); }

    void push_back(char c) {
        if (end_ == limit_) grow(1);
        *end_++ = c;
    }
    void append(const char* bytes, std::size_t n) {
        if (n == 0) return;
        std::memcpy(room(n), bytes, n);
        end_ += n;
    }
    void append(const char* first, const char* last) { append(first, static_cast<std::size_t>(last - first)); }
    void append(std::string_view s) { append(s.data(), s.size()); }
    JsonTextBuffer& operator+=(std::string_view s) {
        append(s);
        return *this;
    }
    void append(std::size_t n, char c) {
        if (n == 0) return;
        std::memset(room(n), c, n);
        end_ += n;
    }

    // A text shorter than kShortText of plain ASCII (no double quote,
    // backslash, control byte or byte from 0x80 on) in double quotes, then
    // `closing`, in one piece; false, with nothing written, for any other
    // text, which the writer's full string path takes. Most keys and many
    // values are such texts: checked as they are copied, they cost a writer
    // no call.
    static constexpr std::size_t kShortText = 24;
    bool appendShortPlainText(std::string_view text, std::string_view closing) {
        if (text.size() >= kShortText) return false;
        char* at = writeShortPlainText(room(kShortText + 1 + closing.size()), text, closing);
        if (!at) return false;
        commit(at);
        return true;
    }
    // The same at a place with room for kShortText + 1 + closing.size()
    // bytes: the end of what it wrote, or null (the text is not short and
    // plain).
    static char* writeShortPlainText(char* at, std::string_view text, std::string_view closing) {
        if (text.size() >= kShortText) return nullptr;
        *at++ = '"';
        for (const char c : text) {
            if (jsonscan::isStop<true>(static_cast<unsigned char>(c))) return nullptr;
            *at++ = c;
        }
        for (const char c : closing) *at++ = c;
        return at;
    }

    // For a writer that keeps the write position in a local variable while
    // it writes many small pieces (a position held here would be read again
    // after every byte stored): the position, and the end of the room after
    // it. room() and commit() move between the two.
    char* position() const { return end_; }
    char* roomEnd() const { return limit_; }

    // At least n bytes of room at the end; write there, then commit().
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - end_) < n) grow(n);
        return end_;
    }
    void commit(char* end) { end_ = end; }

    // The text written so far; the buffer is left empty.
    std::string take() {
        std::string text(bytes_ ? bytes_ : "", size());
        end_ = bytes_;
        return text;
    }
    // The text written so far as a string value, which takes the block
    // (shrunk in place to the text); the buffer is left empty, without a
    // block. A large text is not copied either: with the application's
    // allocator settings its block lies in the heap, whose free room the
    // shrinking keeps for the next text.
    ns::Value takeValue() {
        if (!block_) return ns::Value(std::string_view());
        const std::size_t length = size();
        bytes_ = end_ = limit_ = nullptr;
        return ns::Value::stringTakingBlock(std::exchange(block_, nullptr), length);
    }

private:
    static constexpr std::size_t kHead = ns::Value::kTextBlockHead;
    void grow(std::size_t n) {
        const std::size_t capacity = static_cast<std::size_t>(limit_ - bytes_);
        reserveAtLeast(std::max(capacity * 2, size() + n + 1024));
    }
    // Room for capacity bytes of text; the block always has one more byte,
    // for the zero byte a string value ends with.
    void reserveAtLeast(std::size_t capacity) {
        if (capacity <= static_cast<std::size_t>(limit_ - bytes_)) return;
        const std::size_t length = size();
        void* grown = std::realloc(block_, kHead + capacity + 1);
        if (!grown) throw std::bad_alloc();
        block_ = static_cast<char*>(grown);
        bytes_ = block_ + kHead;
        end_ = bytes_ + length;
        limit_ = bytes_ + capacity;
    }

    char* block_ = nullptr;  // the head's room, then the text
    char* bytes_ = nullptr;  // the text's start
    char* end_ = nullptr;    // the text's end: where the next byte goes
    char* limit_ = nullptr;  // the room's end
};

// A writer's position in a JsonTextBuffer, held in a local variable for a
// run of small writes (brackets, commas, short keys, numbers): kept in the
// buffer, it would be read again after every byte stored, as a byte store
// may change anything. Hand it over before anything else writes to the
// buffer, and take it back after.
class JsonCursor {
public:
    explicit JsonCursor(JsonTextBuffer& out) : out_(out), at_(out.position()), limit_(out.roomEnd()) {}

    // At least n bytes of room at the position; write there, then advance().
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - at_) < n) {
            out_.commit(at_);
            at_ = out_.room(n);
            limit_ = out_.roomEnd();
        }
        return at_;
    }
    void advance(char* to) { at_ = to; }
    void put(char c) {
        room(1);
        *at_++ = c;
    }
    void put(const char* bytes, std::size_t n) {
        std::memcpy(room(n), bytes, n);
        at_ += n;
    }
    void put(std::size_t n, char c) {
        std::memset(room(n), c, n);
        at_ += n;
    }
    void handOver() { out_.commit(at_); }
    void takeBack() {
        at_ = out_.position();
        limit_ = out_.roomEnd();
    }

private:
    JsonTextBuffer& out_;
    char* at_;
    char* limit_;
};
