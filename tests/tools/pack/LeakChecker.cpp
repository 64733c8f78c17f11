// For the leak checker: the system's font library, which a drawing with text calls on, never frees its configuration.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}
