/*
 * Holds the one VqCatalogueServices of the run, built with its default hooks on first use.
 */
#include "catalogue/VqCatalogueServices.h"

VqCatalogueServices& catalogueServices()
{
    static VqCatalogueServices services;
    return services;
}
