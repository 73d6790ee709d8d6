#pragma once

namespace zt {

// The hook for leaving the application while a user is signed in. The application object
// holds one from sign-in to sign-out; the desktop needs no behaviour of its own here.
class BeforeUnloadHandler
{
public:
    virtual ~BeforeUnloadHandler() = default;

protected:
    BeforeUnloadHandler() = default;
    BeforeUnloadHandler(const BeforeUnloadHandler &) = default;
    BeforeUnloadHandler &operator=(const BeforeUnloadHandler &) = default;
};

class BeforeUnloadHandlerImpl final : public BeforeUnloadHandler
{};

} // namespace zt
