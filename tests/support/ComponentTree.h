#pragma once

#include "report/model/rpComponent.h"
#include "report/model/rpProperty.h"

#include <gtest/gtest.h>

// Two object trees are the same: object by object the same class and properties (each one
// that differs named in the failure), and the same children in the same order.
inline void expectSameTree(const TrpComponent& a, const TrpComponent& b)
{
    const std::string name = a.Name().toStdString();
    ASSERT_EQ(a.ClassName(), b.ClassName()) << name;
    EXPECT_TRUE(rpSameProperties(a, b)) << name;
    for (const TrpPropertyValue& v : rpDiff(a, b))
        ADD_FAILURE() << name << "." << v.property->name.toStdString();
    ASSERT_EQ(a.Objects().size(), b.Objects().size()) << name;
    for (qsizetype i = 0; i < a.Objects().size(); ++i)
        expectSameTree(*a.Objects()[i], *b.Objects()[i]);
}
