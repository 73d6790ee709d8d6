#pragma once

namespace zt {

struct ZTComponentContext;

// A tab whose children (the slideouts the applications store holds under it) work in a context
// of its own: the tab's services with what only it holds (its busy model, its campaign week).
// The tabs' builder hands a child that context in place of the shell's; a tab without it hands
// on the shell's. The context lives as long as the tab.
class IChildContextSource
{
public:
    virtual ~IChildContextSource() = default;

    virtual const ZTComponentContext &childContext() const = 0;
};

} // namespace zt
