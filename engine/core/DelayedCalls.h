#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
struct ObjectLife;

// Calls of registered member functions by name after a delay of game time.
class DelayedCalls {
public:
    void Schedule(Behaviour& target, const std::string& name, double due);
    void Cancel(const Behaviour& target, const std::string& name);
    void CancelAll(const Behaviour& target);
    bool IsPending(const Behaviour& target, const std::string& name) const;
    // Runs every call that is due, earliest first; calls scheduled meanwhile wait for a later pass.
    void RunDue(double now);

private:
    struct Call {
        double due;
        unsigned order;
        Behaviour* target;
        std::shared_ptr<ObjectLife> life;
        std::string name;
    };
    std::vector<Call> calls_;
    unsigned order_ = 0;
};

}  // namespace engine
