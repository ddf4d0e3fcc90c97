/*
 * Keeps the state of one report and the two-way link between a job and its printers, which each
 * side clears when it is destroyed.
 */
#include "platform/textprint/PrintJob.h"

#include "platform/textprint/TRDprint.h"

#include <algorithm>
#include <utility>

namespace vexor::textprint {

PrintJob::PrintJob() = default;

PrintJob::~PrintJob()
{
    // Clears the pointer directly: setJob(nullptr) would call detach() and change m_printers
    // during this loop.
    for (TRDprint *printer : m_printers)
        printer->m_job = nullptr;
}

void PrintJob::open()
{
    m_items.clear();
    m_pageGeometry.clear();
    m_open = true;
    m_page = 1;
    m_pageGeometry.push_back(m_printers.empty() ? PrinterGeometry{} : m_printers.front()->geometry());
}

void PrintJob::close()
{
    m_open = false;
}

void PrintJob::addItem(PrintItem item)
{
    item.page = m_page;
    m_items.push_back(std::move(item));
}

int PrintJob::startPage(const PrinterGeometry &starter)
{
    // Counter and geometry list grow together, so the geometry of page n stays at index n - 1.
    ++m_page;
    m_pageGeometry.push_back(starter);
    return m_page;
}

void PrintJob::attach(TRDprint *printer)
{
    if (std::find(m_printers.begin(), m_printers.end(), printer) == m_printers.end())
        m_printers.push_back(printer);
}

void PrintJob::detach(TRDprint *printer)
{
    m_printers.erase(std::remove(m_printers.begin(), m_printers.end(), printer), m_printers.end());
}

} // namespace vexor::textprint
