#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

// Writes one template element line: indentation, the tag, the attributes in the order given
// (values already fit for an attribute), "/>" and a line feed. Also used for open tags.
namespace TemplateWriter {
using Attribute = std::pair<const char*, QString>;

QString element(const char* indent, const char* tag, std::initializer_list<Attribute> attributes,
                bool close = true);

// The maker's addresses that the title bands print.
QString webSiteAddress();
QString serviceSiteAddress();
} // namespace TemplateWriter
