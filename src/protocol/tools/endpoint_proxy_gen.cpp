// Writes the typed endpoint proxies from the endpoint table, so that the table stays the one
// place where a method is declared. Run by the build:
//   zt_endpoint_proxy_gen <header> <definitions.cpp> <signatures.cpp>
// The header declares one class per group with one member function per method; the
// definitions pass the method's table entry (by position, no lookup by name) to the generic
// call; the signatures list each member function's C++ types for the test that holds them
// against the table. A file is only rewritten when its text changes, so an edit of the table
// that leaves the signatures alone rebuilds nothing that includes the header.

#include "protocol/endpoints/endpoint_table.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zt::EndpointCallKind;
using zt::EndpointGroup;
using zt::EndpointMethod;
using zt::EndpointParameter;
using zt::EndpointValueKind;

[[noreturn]] void fail(const std::string &what)
{
    std::cerr << "endpoint_proxy_gen: " << what << '\n';
    std::exit(1);
}

// The few records whose C++ class is not named like their wire class.
std::string recordClass(std::string_view wireName)
{
    static const std::map<std::string_view, std::string> renamed{{"UserInfo", "AuthUserInfo"}};
    const auto it = renamed.find(wireName);
    return it == renamed.end() ? std::string(wireName) : it->second;
}

// Records of the authentication module come from its own small header, not forward-declared.
bool isAuthRecord(const std::string &cls)
{
    return cls == "AuthUserInfo" || cls == "AuthenticationResponse";
}

// The C++ type of a requested-type name ("List<CorvaneFile>?" and so on).
std::string resultType(std::string_view text, std::set<std::string> &records)
{
    if (text.ends_with('?'))
        return "std::optional<" + resultType(text.substr(0, text.size() - 1), records) + ">";
    if (text.starts_with("List<") && text.ends_with('>'))
        return "QList<" + resultType(text.substr(5, text.size() - 6), records) + ">";
    if (text.starts_with("Map<") && text.ends_with('>')) {
        const std::string_view inner = text.substr(4, text.size() - 5);
        const auto comma = inner.find(',');
        if (comma == std::string_view::npos)
            fail("bad map type " + std::string(text));
        return "OrderedMap<" + resultType(inner.substr(0, comma), records) + ", " +
               resultType(inner.substr(comma + 1), records) + ">";
    }
    static const std::map<std::string_view, std::string> plain{
        {"void", "void"},           {"int", "qint64"},          {"bool", "bool"},
        {"String", "QString"},      {"ByteData", "QByteArray"}, {"JsonBlob", "JsonBlob"},
        {"DateTime", "ZTDateTime"}, {"double", "double"},       {"Any", "std::any"},
    };
    if (const auto it = plain.find(text); it != plain.end())
        return it->second;
    if (text.empty() || text.front() < 'A' || text.front() > 'Z')
        fail("unknown result type " + std::string(text));
    std::string cls = recordClass(text);
    records.insert(cls);
    return cls;
}

struct Argument
{
    std::string type;
    bool byValue = false;
};

Argument argumentType(const EndpointParameter &p, std::set<std::string> &records)
{
    Argument a;
    switch (p.kind) {
    case EndpointValueKind::Int:
        a = {"qint64", true};
        break;
    case EndpointValueKind::Bool:
        a = {"bool", true};
        break;
    case EndpointValueKind::Text:
        a = {"QString"};
        break;
    case EndpointValueKind::IntList:
        a = {"QList<qint64>"};
        break;
    case EndpointValueKind::TextList:
        a = {"QStringList"};
        break;
    case EndpointValueKind::Record:
        a = {recordClass(p.recordType)};
        records.insert(a.type);
        break;
    case EndpointValueKind::RecordList:
        a = {"QList<" + recordClass(p.recordType) + ">"};
        records.insert(recordClass(p.recordType));
        break;
    case EndpointValueKind::JsonBlob:
        a = {"JsonBlob"};
        break;
    case EndpointValueKind::JsonBlobList:
        a = {"QList<JsonBlob>"};
        break;
    case EndpointValueKind::StorageEnum:
        a = {"StorageId", true};
        break;
    case EndpointValueKind::DateTime:
        a = {"ZTDateTime"};
        break;
    }
    if (p.nullable)
        a = {"std::optional<" + a.type + ">", false};
    return a;
}

// A name that C++ reserves gets a trailing underscore ("delete" becomes delete_).
std::string identifier(std::string_view name)
{
    static const std::set<std::string_view> keywords{
        "alignas",   "alignof",   "and",       "asm",      "auto",     "bool",     "break",
        "case",      "catch",     "char",      "class",    "concept",  "const",    "consteval",
        "constexpr", "continue",  "decltype",  "default",  "delete",   "do",       "double",
        "else",      "enum",      "explicit",  "export",   "extern",   "false",    "float",
        "for",       "friend",    "goto",      "if",       "inline",   "int",      "long",
        "mutable",   "namespace", "new",       "noexcept", "not",      "nullptr",  "operator",
        "or",        "private",   "protected", "public",   "register", "requires", "return",
        "short",     "signed",    "sizeof",    "static",   "struct",   "switch",   "template",
        "this",      "throw",     "true",      "try",      "typedef",  "typeid",   "typename",
        "union",     "unsigned",  "using",     "virtual",  "void",     "volatile", "while",
        "xor",       "signals",   "slots",     "emit",
    };
    std::string out(name);
    if (keywords.contains(name))
        out += '_';
    return out;
}

bool isNotifications(const EndpointMethod &m)
{
    return m.name == zt::kNotificationsMethod;
}

struct Generated
{
    std::ostringstream classes;     // the header's class declarations
    std::ostringstream definitions; // the member functions
    std::ostringstream signatures;  // the test's list
    std::set<std::string> records;
};

// One group: its class in the header, its member functions, its signature rows.
void emitGroup(Generated &out, const EndpointGroup &g, size_t index, bool authModule)
{
    const std::string cls(g.className);
    const EndpointMethod *notifications = g.method(zt::kNotificationsMethod);
    if (notifications && (notifications->call != EndpointCallKind::Streaming ||
                          !notifications->parameters.empty() || notifications->resultType != "Any"))
        fail(std::string(g.wireName) + ".notifications is not a stream of Any without parameters");
    const std::string base = authModule      ? "EndpointAuthGroup"
                             : notifications ? "NotifyingEndpointRef"
                                             : "EndpointRef";
    const std::string tableOf = authModule ? "authMethod" : "serverMethod";

    std::ostringstream &h = out.classes;
    h << "class " << cls << " final : public " << base << "\n{\npublic:\n";
    if (authModule) {
        h << "    " << cls << "(EndpointCaller &caller, const QString &prefix)\n"
          << "        : EndpointAuthGroup(caller, prefix, QStringLiteral(\"" << g.wireName
          << "\"))\n    {}\n";
    } else {
        h << "    static constexpr QStringView kWireName = u\"" << g.wireName << "\";\n"
          << "    explicit " << cls << "(EndpointCaller &caller)\n"
          << "        : " << base << "(kWireName.toString(), caller)\n    {}\n";
    }

    for (size_t mi = 0; mi < g.methods.size(); ++mi) {
        const EndpointMethod &m = g.methods[mi];
        const bool streaming = m.call == EndpointCallKind::Streaming;
        const std::string result = resultType(m.resultType, out.records);
        const std::string returns =
            streaming ? "ZTStream<" + result + ">" : "QCoro::Task<" + result + ">";
        std::string params;
        std::string names;
        for (const EndpointParameter *p : m.callerParameters()) {
            const Argument a = argumentType(*p, out.records);
            if (!params.empty()) {
                params += ", ";
                names += ", ";
            }
            params += (a.byValue ? a.type + " " : "const " + a.type + " &") + identifier(p->name);
            names += identifier(p->name);
        }
        const std::string fn = identifier(m.name);
        const bool overrides = !authModule && isNotifications(m);
        h << "    " << returns << " " << fn << "(" << params << ") const"
          << (overrides ? " override" : "") << ";\n";

        std::ostringstream &d = out.definitions;
        d << returns << " " << cls << "::" << fn << "(" << params << ") const\n{\n";
        const std::string entry =
            tableOf + "(" + std::to_string(index) + ", " + std::to_string(mi) + ")";
        const std::string arguments = "endpointArguments(" + names + ")";
        if (!streaming)
            d << "    return callEndpointAs<" << result << ">(*this, " << entry << ", " << arguments
              << ");\n";
        else if (result == "std::any")
            d << "    return streamEndpoint(*this, " << entry << ", " << arguments << ");\n";
        else
            d << "    return streamEndpointAs<" << result << ">(*this, " << entry << ", "
              << arguments << ");\n";
        d << "}\n\n";

        out.signatures << "        {\"" << g.wireName << "\", \"" << m.name << "\", signatureText(&"
                       << cls << "::" << fn << ")},\n";
    }
    h << "};\n\n";
}

void writeIfChanged(const std::string &path, const std::string &text)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text)
                return;
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file)
        fail("cannot write " + path);
}

constexpr const char *kBanner =
    "// Written by zt_endpoint_proxy_gen from the endpoint table at build time; edit the table\n"
    "// (src/protocol/src/endpoints/endpoint_table.cpp), not this file.\n";

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        fail("usage: zt_endpoint_proxy_gen <header> <definitions.cpp> <signatures.cpp>");

    Generated out;
    std::ostringstream fields;
    const auto groups = zt::endpointGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
        emitGroup(out, groups[i], i, false);
        fields << " \\\n    X(" << groups[i].wireName << ", " << groups[i].className << ")";
    }
    std::ostringstream authSignatures;
    std::swap(out.signatures, authSignatures);
    const auto auth = zt::authModuleEndpointGroups();
    for (size_t i = 0; i < auth.size(); ++i)
        emitGroup(out, auth[i], i, true);
    std::swap(out.signatures, authSignatures);

    std::ostringstream h;
    h << kBanner << "#pragma once\n\n"
      << "#include \"protocol/client/auth_records.h\"\n"
      << "#include \"protocol/client/endpoint_ref.h\"\n"
      << "#include \"protocol/endpoints/endpoint_table.h\"\n"
      << "#include \"protocol/serialization/wire_types.h\"\n\n"
      << "#include <QByteArray>\n#include <QList>\n#include <QString>\n#include <QStringList>\n\n"
      << "#include <qcoro/qcorotask.h>\n\n#include <any>\n#include <optional>\n\n"
      << "namespace zt {\n\nclass JsonBlob;\n";
    for (const std::string &record : out.records) {
        if (!isAuthRecord(record))
            h << "class " << record << ";\n";
    }
    h << "\n// The server's endpoint groups in the client's field order: X(field and wire name, "
         "proxy class).\n#define ZT_ENDPOINT_GROUPS(X)"
      << fields.str() << "\n\n"
      << out.classes.str() << "} // namespace zt\n";

    std::ostringstream d;
    d << kBanner << "#include \"protocol/client/endpoint_groups.h\"\n\n"
      << "#include \"protocol/endpoints/endpoint_call.h\"\n"
      << "#include \"protocol/endpoints/endpoint_records.h\"\n\n"
      << "namespace zt {\n\nnamespace {\n"
      << "const EndpointMethod &serverMethod(size_t group, size_t method)\n{\n"
      << "    return endpointGroups()[group].methods[method];\n}\n"
      << "const EndpointMethod &authMethod(size_t group, size_t method)\n{\n"
      << "    return authModuleEndpointGroups()[group].methods[method];\n}\n"
      << "} // namespace\n\n"
      << out.definitions.str() << "} // namespace zt\n";

    std::ostringstream s;
    s << kBanner << "#include \"endpoints/generated_signatures.h\"\n\n"
      << "#include \"protocol/client/client.h\"\n"
      << "#include \"protocol/endpoints/endpoint_records.h\"\n\n"
      << "namespace zt {\n\n"
      << "std::vector<GeneratedSignature> generatedServerSignatures()\n{\n    return {\n"
      << out.signatures.str() << "    };\n}\n\n"
      << "std::vector<GeneratedSignature> generatedAuthModuleSignatures()\n{\n    return {\n"
      << authSignatures.str() << "    };\n}\n\n} // namespace zt\n";

    writeIfChanged(argv[1], h.str());
    writeIfChanged(argv[2], d.str());
    writeIfChanged(argv[3], s.str());
    return 0;
}
