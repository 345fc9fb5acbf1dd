#include "CXmlNode.h"

// Nothing to free: the element's storage belongs to its document.
CXmlNode::~CXmlNode() = default;
