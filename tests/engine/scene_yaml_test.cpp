// The fast YAML reader against yaml-cpp, the reader it stands in for: the same
// tree, the same lines and the same errors, on every scene file the game and
// the tests carry (whole and cut short) and on the spellings YAML allows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene_yaml.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

using sr::yaml::Node;

// Binary mode keeps line ends and stray bytes as they are on disk, so both readers get the file
// byte for byte. A file that fails to open gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first difference of two trees ("" if none), with where it is.
std::string differ(Node a, Node b, const std::string& at = "/") {
    auto kind = [](Node n) { return n.IsNull() ? "null" : n.IsScalar() ? "scalar" : n.IsMap() ? "map" : "sequence"; };
    if (std::string(kind(a)) != kind(b)) return at + ": " + kind(a) + " against " + kind(b);
    if (a.mark() != b.mark())
        return at + ": line " + std::to_string(a.mark() + 1) + " against " + std::to_string(b.mark() + 1);
    if (a.Scalar() != b.Scalar()) return at + ": '" + a.Scalar() + "' against '" + b.Scalar() + "'";
    if (a.size() != b.size()) return at + ": " + std::to_string(a.size()) + " against " + std::to_string(b.size()) + " items";
    for (size_t i = 0; i < a.size(); ++i) {
        // Entries are compared by position, so the same keys in another order count as a
        // difference. The key goes first: once it is known to agree, its text can name the path to
        // the value. For {a: {b: 1}} against {a: {b: 2}} the result is /a/b/: '1' against '2'.
        std::string d = a.IsMap() ? differ(a.key(i), b.key(i), at + "key " + std::to_string(i) + "/")
                                  : differ(a.item(i), b.item(i), at + std::to_string(i) + "/");
        if (d.empty() && a.IsMap()) d = differ(a.value(i), b.value(i), at + a.key(i).Scalar() + "/");
        if (!d.empty()) return d;
    }
    return "";
}

// "" when the fast reader reads `text` as yaml-cpp does.
std::string compare(const std::string& text) {
    std::shared_ptr<const sr::yaml::Doc> fast, slow;
    // A dash stands for no error. A caught error has a line, a colon and a message, so it cannot
    // equal the dash, and a text that one reader alone rejects is reported.
    std::string fast_error = "-", slow_error = "-";
    try {
        fast = sr::yaml::read(text);
    } catch (const sr::yaml::ParseError& e) {
        fast_error = std::to_string(e.mark) + ": " + e.message;
    }
    try {
        slow = sr::yaml::read_slow(text);
    } catch (const sr::yaml::ParseError& e) {
        slow_error = std::to_string(e.mark) + ": " + e.message;
    }
    // Past this check both readers threw the same error or neither threw, so testing fast alone
    // also tells that slow can be used. Two equal errors count as agreement.
    if (fast_error != slow_error) return "error '" + fast_error + "' against yaml-cpp's '" + slow_error + "'";
    return fast ? differ(fast->root, slow->root) : "";
}

TEST(SceneYaml, ReadsEverySceneFileWholeAndCutShortAsYamlCppDoes) {
    std::vector<fs::path> files;
    for (const fs::path& dir : {fs::path(sr::test::game_assets()) / "scenes", fs::path(sr::test::fixtures())})
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().extension() == ".yaml") files.push_back(e.path());
    // With no files found the loop below would pass with nothing compared.
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& f : files) {
        const std::string whole = slurp(f);
        // Set by read when it needed no help from yaml-cpp. After a fallback, compare would hold
        // yaml-cpp against itself and prove nothing.
        bool fast = false;
        sr::yaml::read(whole, &fast);
        EXPECT_TRUE(fast) << f.string() << " is read by yaml-cpp, the slow way";
        // The whole file, then cuts at a spread of bytes (in words, quotes, characters).
        for (size_t i = 0; i <= 12; ++i) {
            // A file of 1300 bytes is cut at 101 for i = 1, at 702 for i = 7 and at 1202 for i =
            // 12; the i % 5 moves cuts off the even thirteenths. In a very short file a cut may
            // pass the end, where substr just returns the whole text.
            size_t cut = i == 0 ? whole.size() : i * whole.size() / 13 + i % 5;
            EXPECT_EQ(compare(whole.substr(0, cut)), "") << f.string() << " cut at " << cut;
        }
    }
}

TEST(SceneYaml, ReadsEverySpellingAsYamlCppDoes) {
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "{a: ";
    deep += "1" + std::string(300, '}');
    // The array holds bare pointers, so deep must stay alive and unchanged until the loop ends.
    // The string built for compare stops at the first zero byte, so a case cannot contain one. The
    // byte order mark has a literal of its own because its hex escape would take the following a
    // as another digit.
    const char* cases[] = {
        "",
        "# only a comment\n",
        "---\n",
        "---\na: 1\n...\n",
        "a: 1\n---\nb: 2\n",
        "a: 1\n---\n[unclosed\n",
        "%YAML 1.2\n---\na: 1\n",
        "a: ~\nb: null\nc: Null\nd: NULL\ne:\nf: 'null'\ng: \"~\"\nh: nULL\n",
        "a:\n  b:\n  c:\nd:\n",
        "- \n- ~\n-\n- x\n",
        "{a, b: , c: ~}\n",
        "[a, , b]\n",
        "[a, b, ]\n",
        "? complex\n: value\n",
        "a: plain\n  folded over\n  lines\nb: next\n",
        "a: |\n  kept\n  lines\n\nb: >-\n  folded\n  text\n",
        "a: \"esc \\t \\u3042 \\x41 \\n\"\nb: 'it''s'\nc: \"two\n  lines\"\n",
        "text: { text: \"あいう\", size: 0.8 }\n",
        "\xEF\xBB\xBF" "a: 1\n",
        "a: &x { b: 1 }\nc: *x\n",
        "a: !!str 1\nb: !thing x\n",
        "a: 1\nb:\n\t- 2\n",
        "a: \xff\xfe" " x\n",
        "a: b: c\n",
        "a: [1, 2\n",
        "a: {b: 1\n",
        "- a\nb: 1\n",
        "a:\n  - 1\n  - 2\nb:\n- 3\n",
        "a: 'unclosed\n",
        "a: 1\n a: 2\n",
        "a: 1 # comment\nb: [1, 2] # more\n",
        "\"quoted key\": 1\n'other': 2\n",
        "a: -.5\nb: 1e3\nc: 0x1F\nd: .inf\n",
        "\r\na: 1\r\nb:\r\n  c: 2\r\n",
        "[a: 1, b]\n",
        "a: { b: 1,\nc: 2 }\n",
        "a: :x\nb: -x\nc: x:y\nd: a - b\n",
        "? \n: v\n",
        "{: v, w: }\n",
        "a: [?0.29, 1]\nb: { ?order: 20 }\nc: { te?xt: a }\nd: { e: why? }\n",
        "?\n  a\n: b\n? c\nd: \"sure?\" # really?\n",
        "a:\n  ? b\n  ? c\n  d:\n",
        "a: 'one\n\n  two'\nb: \"line \\\n  joined\"\n",
        "key with spaces  : v\n",
        "a: [1, [2, [3, {b: [4]}]]]\n",
        "a: 1\n# trailing comment",
        "a:\n  - b: 1\n    c: 2\n  -   d: 3\n",
        deep.c_str(),
    };
    // Broken texts pass too, as long as both readers give the same line and message.
    for (const char* text : cases) EXPECT_EQ(compare(text), "") << text;
}

}  // namespace
