#include "platform/scene_yaml.h"

#include <yaml-cpp/yaml.h>
#include <yaml.h>

#include <algorithm>
#include <cstring>

namespace sr::yaml {

const std::string& Node::Scalar() const {
    static const std::string none;
    return IsScalar() ? item_->text : none;
}

size_t Node::size() const {
    if (IsSequence()) return item_->kids.size();
    if (IsMap()) return item_->kids.size() / 2;
    return 0;
}

Node::iterator Node::begin() const { return iterator(IsSequence() ? item_->kids.data() : nullptr); }
Node::iterator Node::end() const { return iterator(IsSequence() ? item_->kids.data() + item_->kids.size() : nullptr); }

namespace {

// Deeper than any scene nests; yaml-cpp has its own limit for the rest.
constexpr size_t kFastDepth = 200;

std::string too_many_nodes() {
    return "the scene expands to more than " + std::to_string(kMaxNodes) + " nodes (aliases repeated too often?)";
}
std::string too_many_bytes() {
    return "the scene expands to more than " + std::to_string(kMaxScalarBytes >> 20) +
           " MB of text (aliases repeated too often?)";
}

// yaml-cpp's nulls: an untagged plain ~, null, Null, NULL or nothing.
bool null_spelling(const char* v, size_t n) {
    return n == 0 || (n == 1 && v[0] == '~') ||
           (n == 4 && (!std::memcmp(v, "null", 4) || !std::memcmp(v, "Null", 4) || !std::memcmp(v, "NULL", 4)));
}

// Whether the node starting at `at` is a key written out with "?", which
// the two readers place differently (libyaml takes "?" before any key
// inside [...] or {...}; yaml-cpp refuses some of those).
class QuestionMarks {
public:
    explicit QuestionMarks(const std::string& text)
        : text_(text), any_(text.find('?') != std::string::npos),
          byte_(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0) {}  // libyaml counts no byte order mark

    bool before(const yaml_mark_t& at) {
        if (!any_) return false;
        size_t b = byte_at(at.index);
        while (b > 0 && (text_[b - 1] == ' ' || text_[b - 1] == '\t')) --b;
        if (b > 0 && text_[b - 1] == '?') return true;
        if (b == 0 || text_[b - 1] != '\n') return false;
        // A "?" alone on the line above.
        size_t end = b - 1;
        while (end > 0 && (text_[end - 1] == ' ' || text_[end - 1] == '\t' || text_[end - 1] == '\r')) --end;
        if (end == 0 || text_[end - 1] != '?') return false;
        size_t start = end - 1;
        while (start > 0 && (text_[start - 1] == ' ' || text_[start - 1] == '\t')) --start;
        return start == 0 || text_[start - 1] == '\n';
    }

private:
    // libyaml's marks count characters; marks only go forward through the text.
    size_t byte_at(size_t index) {
        while (chars_ < index && byte_ < text_.size()) {
            unsigned char c = text_[byte_];
            byte_ += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            ++chars_;
        }
        return std::min(byte_, text_.size());
    }

    const std::string& text_;
    bool any_;
    size_t byte_, chars_ = 0;
};

class Events {
public:
    explicit Events(const std::string& text) {
        yaml_parser_initialize(&parser_);
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Events() {
        if (held_) yaml_event_delete(&event_);
        yaml_parser_delete(&parser_);
    }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    // The next event, or nullptr on a syntax error.
    const yaml_event_t* next() {
        if (held_) yaml_event_delete(&event_);
        held_ = yaml_parser_parse(&parser_, &event_) != 0;
        return held_ ? &event_ : nullptr;
    }

private:
    yaml_parser_t parser_;
    yaml_event_t event_;
    bool held_ = false;
};

// The tree, or nullptr where yaml-cpp is to read the text.
std::shared_ptr<Doc> read_fast(const std::string& text) {
    auto doc = std::make_shared<Doc>();
    Events events(text);
    std::vector<Item*> open;
    std::vector<bool> open_flow;  // which of them are written [...] or {...}
    size_t flows = 0;
    Item* root = nullptr;
    int documents = 0;
    // yaml-cpp puts a value left out where the next thing starts.
    Item* left_out = nullptr;
    const size_t lines = std::count(text.begin(), text.end(), '\n');
    QuestionMarks asked(text);
    // Text in UTF-16 or UTF-32 (libyaml reads it, but its marks are no bytes).
    if (text.size() >= 2 && (static_cast<unsigned char>(text[0]) == 0xFE || static_cast<unsigned char>(text[0]) == 0xFF))
        return nullptr;
    size_t bytes = 0;
    auto add = [&](Item::Kind kind, const yaml_mark_t& at) {
        if (doc->items.size() >= kMaxNodes) throw ParseError{static_cast<int>(at.line), too_many_nodes()};
        Item& it = doc->items.emplace_back();
        it.kind = kind;
        it.mark = static_cast<int>(at.line);
        if (open.empty()) root = &it;
        else open.back()->kids.push_back(&it);
        return &it;
    };
    for (;;) {
        const yaml_event_t* e = events.next();
        if (!e) return nullptr;
        if (left_out) {
            // At the end, libyaml counts one line more when the text lacks its last line break.
            left_out->mark = static_cast<int>(std::min<size_t>(e->start_mark.line, lines));
            left_out = nullptr;
        }
        const bool in_map = !open.empty() && open.back()->kind == Item::Kind::Map;
        const bool key_next = in_map && open.back()->kids.size() % 2 == 0;
        if ((key_next || (!open.empty() && open_flow.back())) && e->type != YAML_MAPPING_END_EVENT &&
            e->type != YAML_SEQUENCE_END_EVENT && asked.before(e->start_mark))
            return nullptr;
        switch (e->type) {
        case YAML_STREAM_START_EVENT:
            break;
        case YAML_STREAM_END_EVENT:
            doc->root = Node(root);
            return doc;
        case YAML_DOCUMENT_START_EVENT:
            if (++documents > 1 || e->data.document_start.version_directive ||
                e->data.document_start.tag_directives.start != e->data.document_start.tag_directives.end)
                return nullptr;
            break;
        case YAML_DOCUMENT_END_EVENT:
            break;
        case YAML_ALIAS_EVENT:
            return nullptr;
        case YAML_SCALAR_EVENT: {
            auto& s = e->data.scalar;
            if (s.anchor || s.tag) return nullptr;
            const char* v = reinterpret_cast<const char*>(s.value);
            bool plain = s.style == YAML_PLAIN_SCALAR_STYLE;
            // yaml-cpp refuses a ? in a plain word inside [...] or {...}.
            if (plain && flows > 0 && std::memchr(v, '?', s.length)) return nullptr;
            if (plain && null_spelling(v, s.length)) {
                if (s.length == 0 && in_map) {
                    // A key left out, or a value left out on another line than its
                    // key (after a written-out "? key"): yaml-cpp places them its own way.
                    if (key_next) return nullptr;
                    if (e->start_mark.line != static_cast<size_t>(open.back()->kids.back()->mark)) return nullptr;
                }
                Item* n = add(Item::Kind::Null, e->start_mark);
                if (s.length == 0) left_out = n;
            } else {
                if ((bytes += s.length) > kMaxScalarBytes)
                    throw ParseError{static_cast<int>(e->start_mark.line), too_many_bytes()};
                add(Item::Kind::Scalar, e->start_mark)->text.assign(v, s.length);
            }
            break;
        }
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT: {
            bool seq = e->type == YAML_SEQUENCE_START_EVENT;
            if (seq ? (e->data.sequence_start.anchor || e->data.sequence_start.tag)
                    : (e->data.mapping_start.anchor || e->data.mapping_start.tag))
                return nullptr;
            if (open.size() >= kFastDepth || key_next) return nullptr;  // a list or a map as a key
            bool flow = seq ? e->data.sequence_start.style == YAML_FLOW_SEQUENCE_STYLE
                            : e->data.mapping_start.style == YAML_FLOW_MAPPING_STYLE;
            open.push_back(add(seq ? Item::Kind::Sequence : Item::Kind::Map, e->start_mark));
            open_flow.push_back(flow);
            flows += flow;
            break;
        }
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            flows -= open_flow.back();
            open.pop_back();
            open_flow.pop_back();
            break;
        default:
            return nullptr;
        }
    }
}

// yaml-cpp shares an aliased node; the copy spells it out each time, so
// it counts as it goes.
Item* copy(Doc& doc, const YAML::Node& n, size_t& bytes) {
    if (doc.items.size() >= kMaxNodes) throw ParseError{n.Mark().line, too_many_nodes()};
    Item& it = doc.items.emplace_back();
    it.mark = n.Mark().line;
    switch (n.Type()) {
    case YAML::NodeType::Scalar:
        if ((bytes += n.Scalar().size()) > kMaxScalarBytes) throw ParseError{n.Mark().line, too_many_bytes()};
        it.kind = Item::Kind::Scalar;
        it.text = n.Scalar();
        break;
    case YAML::NodeType::Sequence:
        it.kind = Item::Kind::Sequence;
        for (const auto& c : n) it.kids.push_back(copy(doc, c, bytes));
        break;
    case YAML::NodeType::Map:
        it.kind = Item::Kind::Map;
        for (const auto& kv : n) {
            it.kids.push_back(copy(doc, kv.first, bytes));
            it.kids.push_back(copy(doc, kv.second, bytes));
        }
        break;
    default:
        break;
    }
    return &it;
}

}  // namespace

std::shared_ptr<const Doc> read_slow(const std::string& text) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        throw ParseError{e.mark.line, e.msg};
    }
    auto doc = std::make_shared<Doc>();
    size_t bytes = 0;
    doc->root = Node(copy(*doc, root, bytes));
    return doc;
}

std::shared_ptr<const Doc> read(const std::string& text, bool* fast) {
    auto doc = read_fast(text);
    if (fast) *fast = doc != nullptr;
    if (doc) return doc;
    return read_slow(text);
}

}  // namespace sr::yaml
