// The program's manual as the sources hold it (the data root's doc folder): the start page and
// the About text are where the program looks for them, every page is reachable from the start
// page, and every link of every page leads to a file and an anchor of the manual itself; the
// help browser follows local files only, so no link may name a scheme or leave the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef VELTRANE_MANUAL_SOURCE_DIR
#error "VELTRANE_MANUAL_SOURCE_DIR must name the manual folder of the sources"
#endif

namespace {

namespace fs = std::filesystem;

/// One attribute of a start tag; tag and attribute names in lower case.
struct Attribute {
    std::string tag;
    std::string name;
    std::string value;
};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The character references that can stand in an attribute value of these pages.
std::string decode(const std::string& value) {
    static const std::pair<const char*, const char*> references[] = {
        {"&amp;", "&"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}};
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        bool replaced = false;
        for (const auto& [reference, text] : references)
            if (value.compare(i, std::string(reference).size(), reference) == 0) {
                out += text;
                i += std::string(reference).size();
                replaced = true;
                break;
            }
        if (!replaced)
            out += value[i++];
    }
    return out;
}

/// The attributes of every start tag of an HTML text, comments left out.
std::vector<Attribute> attributes(const std::string& html) {
    static const std::regex comment("<!--[\\s\\S]*?-->");
    static const std::regex tag("<([A-Za-z][A-Za-z0-9]*)([^>]*)>");
    static const std::regex attribute(
        "([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))");
    const std::string text = std::regex_replace(html, comment, " ");
    std::vector<Attribute> out;
    for (auto t = std::sregex_iterator(text.begin(), text.end(), tag); t != std::sregex_iterator();
         ++t) {
        const std::string name = lower((*t)[1].str());
        const std::string rest = (*t)[2].str();
        for (auto a = std::sregex_iterator(rest.begin(), rest.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            const std::smatch& m = *a;
            const std::string value = m[2].matched   ? m[2].str()
                                      : m[3].matched ? m[3].str()
                                                     : m[4].str();
            out.push_back({name, lower(m[1].str()), decode(value)});
        }
    }
    return out;
}

/// A manual in memory: every file by its path relative to the manual's folder ('/'
/// separated), with the text of the HTML pages.
struct Manual {
    std::set<std::string> files;
    std::map<std::string, std::string> pages;
};

bool isPage(const std::string& path) {
    const std::string name = lower(path);
    return name.size() > 5 && (name.ends_with(".html") || name.ends_with(".htm"));
}

Manual readManual(const fs::path& folder) {
    Manual manual;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string path = entry.path().lexically_relative(folder).generic_string();
        manual.files.insert(path);
        if (isPage(path)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            manual.pages[path] = text.str();
        }
    }
    return manual;
}

/// The anchors a page defines: name= of its <a> elements and id= of any element.
std::multiset<std::string> anchors(const std::string& html) {
    std::multiset<std::string> out;
    for (const Attribute& a : attributes(html))
        if (a.name == "id" || (a.name == "name" && a.tag == "a"))
            out.insert(a.value);
    return out;
}

/// A link of a page: the attribute that holds it and its target.
struct Link {
    std::string page;
    std::string target;
};

std::vector<Link> links(const Manual& manual) {
    std::vector<Link> out;
    for (const auto& [page, html] : manual.pages)
        for (const Attribute& a : attributes(html))
            if (a.name == "href" || a.name == "src")
                out.push_back({page, a.value});
    return out;
}

/// The page or file a link leads to, relative to the manual's folder; empty, with the reason
/// in why, when it names a scheme, an absolute path or a place outside the folder.
std::string resolve(const Link& link, std::string& fragment, std::string& why) {
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    std::string path = link.target;
    fragment.clear();
    if (const std::size_t hash = path.find('#'); hash != std::string::npos) {
        fragment = path.substr(hash + 1);
        path.erase(hash);
    }
    if (std::regex_search(link.target, scheme)) {
        why = "names a scheme: the manual links to its own pages only";
        return "";
    }
    if (path.starts_with("/") || path.starts_with("\\")) {
        why = "is an absolute path";
        return "";
    }
    if (path.empty())
        return link.page;
    const fs::path joined = (fs::path(link.page).parent_path() / path).lexically_normal();
    const std::string relative = joined.generic_string();
    if (relative.empty() || relative == "." || relative.starts_with("../") || relative == "..") {
        why = "leaves the manual's folder";
        return "";
    }
    return relative;
}

/// Every fault of the manual's links, one line each: a scheme, a path outside the manual, a
/// missing file, a fragment that no anchor of the target page defines, an anchor defined twice.
std::vector<std::string> linkFaults(const Manual& manual) {
    std::vector<std::string> faults;
    std::map<std::string, std::multiset<std::string>> defined;
    for (const auto& [page, html] : manual.pages) {
        defined[page] = anchors(html);
        for (const std::string& anchor :
             std::set<std::string>(defined[page].begin(), defined[page].end()))
            if (defined[page].count(anchor) > 1)
                faults.push_back(page + ": anchor \"" + anchor + "\" is defined " +
                                 std::to_string(defined[page].count(anchor)) + " times");
    }
    for (const Link& link : links(manual)) {
        const std::string where = link.page + ": link \"" + link.target + "\"";
        std::string fragment;
        std::string why;
        const std::string target = resolve(link, fragment, why);
        if (target.empty()) {
            faults.push_back(where + " " + why);
            continue;
        }
        if (manual.files.count(target) == 0) {
            faults.push_back(where + " leads to " + target + ", which does not exist");
            continue;
        }
        if (fragment.empty())
            continue;
        const auto page = defined.find(target);
        if (page == defined.end())
            faults.push_back(where + " names an anchor in " + target + ", which is no page");
        else if (page->second.count(fragment) == 0)
            faults.push_back(where + ": " + target + " has no anchor \"" + fragment + "\"");
    }
    return faults;
}

/// The pages that the links lead to from start, start included.
std::set<std::string> reachable(const Manual& manual, const std::string& start) {
    std::set<std::string> seen{start};
    std::deque<std::string> queue{start};
    const std::vector<Link> all = links(manual);
    while (!queue.empty()) {
        const std::string page = queue.front();
        queue.pop_front();
        for (const Link& link : all) {
            if (link.page != page)
                continue;
            std::string fragment;
            std::string why;
            const std::string target = resolve(link, fragment, why);
            if (manual.pages.count(target) != 0 && seen.insert(target).second)
                queue.push_back(target);
        }
    }
    return seen;
}

const fs::path& manualFolder() {
    static const fs::path folder(VELTRANE_MANUAL_SOURCE_DIR);
    return folder;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

TEST(ManualTest, StartPageAndAboutTextAreWhereTheProgramLooks) {
    // The program opens data root + "/doc/" + "index.html" and reads "about.txt" beside it.
    ASSERT_TRUE(fs::is_directory(manualFolder())) << manualFolder();
    const Manual manual = readManual(manualFolder());
    EXPECT_EQ(manual.pages.count("index.html"), 1u);
    ASSERT_EQ(manual.files.count("about.txt"), 1u);
    std::ifstream about(manualFolder() / "about.txt");
    std::string first;
    std::getline(about, first);
    EXPECT_EQ(first, "Veltrane");
    // Every page has a title, which the help browser shows as its caption.
    static const std::regex title("<title>[^<]*[^<\\s][^<]*</title>", std::regex::icase);
    for (const auto& [page, html] : manual.pages)
        EXPECT_TRUE(std::regex_search(html, title)) << page << " has no title";
}

TEST(ManualTest, EveryLinkOfEveryPageLeadsToAFileAndAnchorOfTheManual) {
    const Manual manual = readManual(manualFolder());
    ASSERT_GT(manual.pages.size(), 1u);
    const std::vector<Link> all = links(manual);
    // No page is a dead end: each links on to the others.
    for (const auto& [page, html] : manual.pages)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                [&page = page](const Link& l) { return l.page == page; }))
            << page << " links nowhere";
    const std::vector<std::string> faults = linkFaults(manual);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(ManualTest, EveryPageIsReachableFromTheStartPage) {
    const Manual manual = readManual(manualFolder());
    const std::set<std::string> seen = reachable(manual, "index.html");
    for (const auto& [page, html] : manual.pages)
        EXPECT_EQ(seen.count(page), 1u) << page << " cannot be reached from index.html";
}

TEST(ManualTest, TheCheckerFindsEveryKindOfBrokenLink) {
    // A good page that every case starts from, with anchors of both forms and links of every
    // quoting, a fragment of its own, a sub-folder page and an escaped ampersand.
    const std::string good =
        "<html><head><title>t</title>"
        "<link rel=\"stylesheet\" href=\"style.css\"></head><body>"
        "<h1 id=\"top\">T</h1><a name='first'></a>"
        "<a href=\"#top\">a</a> <a href='#first'>b</a> <a href=sub/p.html>c</a>"
        "<a HREF=\"sub/p.html#x\">d</a> <a href=\"a&amp;b.html\">e</a>"
        "<!-- <a href=\"http://ignored.example/\">in a comment</a> -->"
        "</body></html>";
    const std::string sub = "<html><body><p id=\"x\">x</p><a href=\"../index.html#top\">up</a>"
                            "</body></html>";
    const struct {
        const char* name;
        std::string extra;
        const char* fault; // a piece of the expected fault line; empty: no fault
    } cases[] = {
        {"a sound manual", "", ""},
        {"web link", "<a href=\"http://example.org/\">w</a>", "names a scheme"},
        {"secure web link", "<a href=\"HTTPS://example.org/x.html\">w</a>", "names a scheme"},
        {"mail link", "<a href=\"mailto:someone@example.org\">m</a>", "names a scheme"},
        {"file link", "<a href=\"file:///etc/passwd\">f</a>", "names a scheme"},
        {"image from the web", "<img src=\"ftp://example.org/i.png\">", "names a scheme"},
        {"network path", "<a href=\"//example.org/x.html\">n</a>", "absolute path"},
        {"absolute path", "<a href=\"/usr/share/doc/x.html\">a</a>", "absolute path"},
        {"outside the folder", "<a href=\"../other/x.html\">o</a>", "leaves the manual"},
        {"missing page", "<a href=\"missing.html\">m</a>", "does not exist"},
        {"missing anchor", "<a href=\"sub/p.html#nowhere\">m</a>", "has no anchor \"nowhere\""},
        {"missing own anchor", "<a href=\"#nowhere\">m</a>", "has no anchor \"nowhere\""},
        {"anchor in a stylesheet", "<a href=\"style.css#x\">s</a>", "which is no page"},
        {"anchor defined twice", "<h2 id=\"first\">again</h2>", "defined 2 times"},
        {"a name on another tag is no anchor", "<a href=\"#para\">p</a><p name=\"para\">p</p>",
         "has no anchor \"para\""},
    };
    for (const auto& c : cases) {
        Manual manual;
        manual.files = {"index.html", "style.css", "sub/p.html", "a&b.html"};
        manual.pages["index.html"] = good;
        manual.pages["index.html"].insert(manual.pages["index.html"].find("</body>"), c.extra);
        manual.pages["sub/p.html"] = sub;
        manual.pages["a&b.html"] = "<html><body><a href=\"index.html\">i</a></body></html>";
        const std::vector<std::string> faults = linkFaults(manual);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.name << ":\n" << joined(faults);
            EXPECT_EQ(reachable(manual, "index.html").size(), 3u) << c.name;
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.name << ":\n" << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.name << ": " << faults[0];
        }
    }
}

TEST(ManualTest, APageThatNoLinkReachesIsFound) {
    Manual manual;
    manual.files = {"index.html", "a.html", "b.html", "orphan.html"};
    manual.pages["index.html"] = "<a href=\"a.html\">a</a>";
    manual.pages["a.html"] = "<a href=\"b.html#x\">b</a><a href=\"index.html\">i</a>";
    manual.pages["b.html"] = "<a name=\"x\"></a>";
    manual.pages["orphan.html"] = "<a href=\"index.html\">i</a>";
    EXPECT_EQ(reachable(manual, "index.html"),
              (std::set<std::string>{"index.html", "a.html", "b.html"}));
}

} // namespace
