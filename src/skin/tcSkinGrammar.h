// tcSkinGrammar: the grammar of "skin.xml" (element and attribute tables, parse states) for the
// XML data reader, and the object classes its elements create.
#pragma once

#include "storage/tcXmlData.h"

#include <QString>

class tcBench;
class tcGuiObject;

// The state table handed to the XML data reader by tcBenchMaster.
const tcXmlState* skin_grammar();

// The class an object element creates.
struct tcSkinObjectClass
{
    const char* element;
    int type; // tcGuiType
    tcGuiObject* (*create)(const QString& name, tcBench* bench, int id);
};

// The class of an object element ("label", "knob", ...), or null.
const tcSkinObjectClass* find_object_class(const char* element);
