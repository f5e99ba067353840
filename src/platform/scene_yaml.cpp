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

// yaml-cpp's nulls: an untagged plain ~, null, Null, NULL or nothing.
bool null_spelling(const char* v, size_t n) {
    return n == 0 || (n == 1 && v[0] == '~') ||
           (n == 4 && (!std::memcmp(v, "null", 4) || !std::memcmp(v, "Null", 4) || !std::memcmp(v, "NULL", 4)));
}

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
    Item* root = nullptr;
    int documents = 0;
    // yaml-cpp puts a value left out where the next thing starts.
    Item* left_out = nullptr;
    const size_t lines = std::count(text.begin(), text.end(), '\n');
    auto add = [&](Item::Kind kind, const yaml_mark_t& at) {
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
            if (s.style == YAML_PLAIN_SCALAR_STYLE && null_spelling(v, s.length)) {
                Item* n = add(Item::Kind::Null, e->start_mark);
                if (s.length == 0) left_out = n;
            } else {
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
            if (open.size() >= kFastDepth) return nullptr;
            open.push_back(add(seq ? Item::Kind::Sequence : Item::Kind::Map, e->start_mark));
            break;
        }
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            open.pop_back();
            break;
        default:
            return nullptr;
        }
    }
}

Item* copy(Doc& doc, const YAML::Node& n) {
    Item& it = doc.items.emplace_back();
    it.mark = n.Mark().line;
    switch (n.Type()) {
    case YAML::NodeType::Scalar:
        it.kind = Item::Kind::Scalar;
        it.text = n.Scalar();
        break;
    case YAML::NodeType::Sequence:
        it.kind = Item::Kind::Sequence;
        for (const auto& c : n) it.kids.push_back(copy(doc, c));
        break;
    case YAML::NodeType::Map:
        it.kind = Item::Kind::Map;
        for (const auto& kv : n) {
            it.kids.push_back(copy(doc, kv.first));
            it.kids.push_back(copy(doc, kv.second));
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
    doc->root = Node(copy(*doc, root));
    return doc;
}

std::shared_ptr<const Doc> read(const std::string& text) {
    if (auto doc = read_fast(text)) return doc;
    return read_slow(text);
}

}  // namespace sr::yaml
