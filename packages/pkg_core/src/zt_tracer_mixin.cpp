#include "pkg_core/zt_tracer_mixin.h"

#include <QStringList>

#include <string_view>
#include <unordered_map>

namespace zt {

namespace {

// Splits "a::b<c::d>::e" at the "::" that are outside template brackets.
std::vector<std::string_view> splitScopes(std::string_view name)
{
    std::vector<std::string_view> pieces;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            pieces.push_back(name.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    pieces.push_back(name.substr(start));
    return pieces;
}

std::string_view withoutTemplateArgs(std::string_view piece)
{
    const auto lt = piece.find('<');
    return lt == std::string_view::npos || lt == 0 ? piece : piece.substr(0, lt);
}

QString parseSignature(std::string_view sig)
{
    // Lambdas report the member they are written in: "Class::member(args)::<lambda(...)>"
    // (g++) and "R Class::member(args)::(anonymous class)::operator()(args)" (clang).
    for (const std::string_view lambdaScope :
         {"::<lambda", "::(anonymous class)::", "::(lambda at "}) {
        if (const auto lambda = sig.find(lambdaScope); lambda != std::string_view::npos)
            sig = sig.substr(0, lambda);
    }
    // The parameter list is the last top-level "(...)" group (qualifiers may follow it).
    int depth = 0;
    size_t open = std::string_view::npos;
    for (size_t i = sig.size(); i-- > 0;) {
        const char c = sig[i];
        if (c == ')' || c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    std::string_view head = open == std::string_view::npos ? sig : sig.substr(0, open);
    // Drop the return type: the name follows the last top-level blank.
    depth = 0;
    for (size_t i = head.size(); i-- > 0;) {
        const char c = head[i];
        if (c == '>' || c == ')')
            ++depth;
        else if (c == '<' || c == '(')
            --depth;
        else if (c == ' ' && depth == 0) {
            head = head.substr(i + 1);
            break;
        }
    }
    while (!head.empty() && (head.front() == '*' || head.front() == '&'))
        head.remove_prefix(1);
    const auto pieces = splitScopes(head);
    if (pieces.empty() || pieces.back().empty())
        return QStringLiteral("<unknown>");
    const auto member = pieces.back();
    // Namespaces are lower-case by the house style; classes begin with a capital. Anonymous
    // namespaces read "{anonymous}" (g++) or "(anonymous namespace)" (clang).
    for (size_t i = pieces.size() - 1; i-- > 0;) {
        const auto scope = withoutTemplateArgs(pieces[i]);
        const bool anonymous = !scope.empty() && (scope.front() == '{' || scope.front() == '(');
        if (!scope.empty() && !anonymous && !(scope.front() >= 'a' && scope.front() <= 'z')) {
            return QString::fromUtf8(scope.data(), static_cast<qsizetype>(scope.size())) + u'.' +
                   QString::fromUtf8(member.data(), static_cast<qsizetype>(member.size()));
        }
    }
    return QString::fromUtf8(member.data(), static_cast<qsizetype>(member.size()));
}

} // namespace

QString ZTTracerMixin::qualifiedName(const char *functionSignature)
{
    if (!functionSignature || !*functionSignature)
        return QStringLiteral("<unknown>");
    // Signatures are string literals with static storage: their address identifies them.
    static std::unordered_map<const char *, QString> cache;
    auto it = cache.find(functionSignature);
    if (it == cache.end())
        it = cache.emplace(functionSignature, parseSignature(functionSignature)).first;
    return it->second;
}

QString ZTTracerMixin::contextOfApp(const QString &stackText, int skip)
{
    const QStringList lines = stackText.split(u'\n');
    if (skip < 0 || skip >= lines.size())
        return QStringLiteral("<unknown>");
    const QStringList pieces = lines.at(skip).trimmed().split(u' ');
    if (pieces.size() < 2)
        return QStringLiteral("<unknown>");
    return pieces.at(pieces.size() - 2);
}

void ZTTracerMixin::write(const Logger &logger, Level level, const Loc &loc, const QString *message)
{
    QString text = qualifiedName(loc.function_name());
    if (message)
        text += u'(' + *message + u')';
    logger.log(level, text);
}

} // namespace zt
