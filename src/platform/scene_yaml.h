// A read-only YAML tree that keeps the line of every node, for the scene
// loader. libyaml's event parser builds it, several times faster than
// yaml-cpp's scanner. Text the fast way does not take as it stands (a syntax
// error, anchors and aliases, tags, directives, a second document, very deep
// nesting) goes through yaml-cpp instead, so that an error, and every odd
// spelling, reads exactly as yaml-cpp reads it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace sr::yaml {

struct Item {
    enum class Kind : unsigned char { Null, Scalar, Sequence, Map };
    Kind kind = Kind::Null;
    int mark = -1;  // 0-based line where the node starts, -1 if unknown
    std::string text;
    std::vector<const Item*> kids;  // a map's keys and values take turns
};

// A handle on a node of a Doc; the default one is a null node of no line.
class Node {
public:
    Node() = default;
    explicit Node(const Item* item) : item_(item) {}

    bool IsNull() const { return !item_ || item_->kind == Item::Kind::Null; }
    bool IsScalar() const { return item_ && item_->kind == Item::Kind::Scalar; }
    bool IsSequence() const { return item_ && item_->kind == Item::Kind::Sequence; }
    bool IsMap() const { return item_ && item_->kind == Item::Kind::Map; }
    const std::string& Scalar() const;  // empty unless a scalar
    int mark() const { return item_ ? item_->mark : -1; }

    // A sequence's items, or a map's pairs.
    size_t size() const;
    Node item(size_t i) const { return Node(item_->kids[i]); }
    Node key(size_t i) const { return Node(item_->kids[2 * i]); }
    Node value(size_t i) const { return Node(item_->kids[2 * i + 1]); }

    class iterator {
    public:
        explicit iterator(const Item* const* at) : at_(at) {}
        Node operator*() const { return Node(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return at_ != o.at_; }

    private:
        const Item* const* at_;
    };
    // A sequence's items (nothing for other nodes).
    iterator begin() const;
    iterator end() const;

private:
    const Item* item_ = nullptr;
};

struct Doc {
    std::deque<Item> items;  // every node, where a Node can point
    Node root;
};

// yaml-cpp's own error: its message and its 0-based line (-1 if none).
struct ParseError {
    int mark;
    std::string message;
};

// What one scene file may expand to: aliases repeat a tree without its
// text, so the file's size alone does not bound it. Generous: the largest
// room is about 5,000 nodes and 25 KB of scalars.
inline constexpr size_t kMaxNodes = 100000;
inline constexpr size_t kMaxScalarBytes = 4u << 20;

// Reads the first document of `text` (a null root if there is none).
// A tree beyond the bounds above is a ParseError at the node that crossed them.
// Throws ParseError for text that is no YAML. `fast`: whether libyaml read it.
std::shared_ptr<const Doc> read(const std::string& text, bool* fast = nullptr);

// The same through yaml-cpp alone, for comparing the two ways in tests.
std::shared_ptr<const Doc> read_slow(const std::string& text);

}  // namespace sr::yaml
