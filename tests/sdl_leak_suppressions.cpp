// SDL keeps its D-Bus connection for the whole process on purpose (closing
// D-Bus is left to the program, and the game never does): not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
