# Textos del programa de marcos (español)
101	Acerca de QPXFrame (&A)...
103	Kolaju
108	La impresora conectada no es una «Orvo QPX-R70»\no no está esperando datos.\n\nCompruebe que hay una «Orvo QPX-R70» conectada al ordenador\ny que está en espera, y vuelva a intentarlo.\n\n
109	Si el error persiste después de comprobarlo,\napague y vuelva a encender la impresora y reinicie el ordenador antes de volver a intentarlo.\n
110	Se ha producido un error al comunicarse con la impresora.\n\nCompruebe lo siguiente y vuelva a intentarlo.\n
111	- ¿Está encendida la impresora?\n- ¿Está la impresora bien conectada al puerto LPT1?\n- ¿Está imprimiendo la impresora?\n- ¿Hay un cartucho de cinta en la impresora?\n\n
112	Si el error persiste después de comprobarlo,\napague y vuelva a encender la impresora y reinicie el ordenador antes de volver a intentarlo.\n
113	La transferencia de marcos no se puede usar en los equipos NEC PC-9801/9821.
10000	Acerca de QPXFrame
10001	QPXFrame Version 1.0
10002	OK
10200	Kolaju - [Sustituir los marcos de la impresora]
10201	Ordenador
10202	Grupo:
10203	Impresora (QPX-R70)
10204	&Actualizar
10205	&Sustituir
10206	Sa&lir
10207	Marco %1
14200	Transfiriendo
14201	Transfiriendo los datos.
14202	Transfiriendo los datos (%1/%2).
14203	%1% transfiriendo...
14204	100% transferido
14205	Cancelar
20001	No se puede cargar la imagen.
20002	No se pudo obtener la información de la imagen.\nEsta imagen no se puede transferir.
20003	No se pudieron obtener los colores de la imagen.\nEsta imagen no se puede transferir.
20004	No se pudo crear la imagen para la transferencia.\nSe cancela la transferencia.
20005	No se pudo comprimir correctamente la imagen.
20006	La imagen es demasiado compleja para comprimirla en 64 KB o menos.
20100	No se pudo leer el archivo de configuración %1. Se ha conservado como %2 y el programa se inicia con la configuración predeterminada.
20101	No se puede guardar la configuración en %1. Los cambios de configuración solo se conservan hasta que se cierre el programa.
