/*
 * Takes its strings by value and moves them into place.
 */
#include "economy/CMoneyType.h"

CMoneyType::CMoneyType(std::string key, std::string flag, float ratio)
    : m_Key(std::move(key)), m_Flag(std::move(flag)), m_Ratio(ratio) {}
