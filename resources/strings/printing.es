# Textos de impresión (español).
61468	No se puede imprimir.\n\nNo hay ninguna impresora configurada.
2611	Imprimiendo
2612	Espere un momento
14400	Imprimir
14401	Impresora
14402	Papel
14403	Copias:
14404	Configurar impresora...
14405	Impresión en disquete (reservar la impresión en el disquete de la cámara)
14406	Impresión en espejo
14407	Imprimir
14408	Cancelar
14409	(no hay ninguna impresora instalada)
14410	Imprimiendo
14411	Imprimiendo...
14412	Pulse Detener para cancelar la impresión.
14413	Detener
14414	No se puede imprimir en «%1»: el servicio de impresión (CUPS) no responde.\n\nCompruebe que está en marcha y vuelva a imprimir.\n%2
14415	No se puede imprimir: la impresora «%1» ya no existe.\n\nElija otra impresora y vuelva a imprimir.
14416	La impresora «%1» no acepta trabajos de impresión en este momento.\n\n%2
14417	No se pudo enviar la impresión a la impresora «%1».\n\n%2
14418	No se puede reservar la impresión: no se pudo escribir la imagen para el disquete de la cámara.\n\n%1
14419	Enviado a %1: trabajo %3, copias: %2.
14420	Enviado a %1: %3 trabajos (%4), copias: %2.
14421	Reservado en el disquete de la cámara, copias: %1.
14422	Impresión detenida.
14423	Configurar página
14424	Tamaño:
14425	Orientación:
14426	Automática (como la hoja)
14427	Vertical
14428	Horizontal
14429	Colocación:
14430	Automática (%1)
14431	Ajustar al área imprimible
14432	Llenar la página (sin bordes)
14433	Tamaño real
14434	Aceptar
14435	Vista previa de la página: la línea discontinua es el área imprimible
14436	%1 (%2 × %3 mm)
