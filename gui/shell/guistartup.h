#ifndef GUISTARTUP_H
#define GUISTARTUP_H

// The GUI program's run, once its application object exists.
namespace GuiStartup {

// Sets the application identity, parses the command line, sets up logging,
// shows the main window and runs the event loop; returns finish()'s result.
// The start options and the window live until the process ends: the end of
// the process releases the plug-ins and the adapter.
int run();

// Lets background work on the global thread pool end (an automatic load or
// an EEPROM transfer is never cut off mid-frame), then logs "Exit:" with the
// event loop's result and returns it.
int finish(int loopResult);

} // namespace GuiStartup

#endif // GUISTARTUP_H
