#pragma once

namespace zt {

class ZTFileSystemApp;
class ZTFileSystemDrawerPanel;

// The handlers behind the Files application's drawer entries.
struct ZTFileSystemDrawerHandlers
{
    // Registers every entry's handler with the state's drawer, once, when the screen is built
    // (the dialog entries only where the program has their maker). Each handler traces, closes
    // the drawer, then runs its flow with what holds at that moment.
    static void registerAll(ZTFileSystemApp &screen, ZTFileSystemDrawerPanel &panel);
};

} // namespace zt
