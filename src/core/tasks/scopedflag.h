#pragma once

// Raises a flag for as long as it lives and lowers it however the scope is
// left: marks a step that waits with events processed, so that a timer tick
// arriving meanwhile can see that one is running.
class ScopedFlag
{
public:
    explicit ScopedFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = false; }
    ScopedFlag(const ScopedFlag &) = delete;
    ScopedFlag &operator=(const ScopedFlag &) = delete;

private:
    bool &m_flag;
};
