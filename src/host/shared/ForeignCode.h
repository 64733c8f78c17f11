#pragma once

namespace engine {

// Stands around a call that sets up the system's drivers. While it lives their chatter is kept off the terminal, and
// the leak checker overlooks what they allocate for good.
class ForeignCode {
public:
    ForeignCode();
    ~ForeignCode();
    ForeignCode(const ForeignCode&) = delete;

private:
    int m_Terminal;
};

}  // namespace engine
