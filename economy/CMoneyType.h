#pragma once
// One row of the money-type table "Money": a currency key, its symbol and its units per
// US dollar.
#include <string>

class CMoneyType {
public:
    CMoneyType(std::string key, std::string flag, float ratio);

    std::string m_Key;
    std::string m_Flag;
    float m_Ratio;
};
