#pragma once

class IStateMachine;

class IStateMachineManager
{
public:
    virtual bool Add(IStateMachine* machine) = 0;

protected:
    ~IStateMachineManager() = default;
};
