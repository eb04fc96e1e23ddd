// Lets a test install fake run-time services (saved progress, lock states, screens
// controller, gameplay settings) and puts the previous hooks back afterwards.
#pragma once

#include "catalogue/VqCatalogueServices.h"

class CatalogueServicesGuard {
public:
    CatalogueServicesGuard() : m_saved(catalogueServices()) {}
    ~CatalogueServicesGuard() { catalogueServices() = m_saved; }
    CatalogueServicesGuard(const CatalogueServicesGuard&) = delete;
    CatalogueServicesGuard& operator=(const CatalogueServicesGuard&) = delete;

    VqCatalogueServices* operator->() { return &catalogueServices(); }

private:
    VqCatalogueServices m_saved;
};
